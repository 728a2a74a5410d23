#pragma once

#include <string_view>

#include "persistence/JsonRead.h"

namespace Tessaly
{

// Copying, walking and writing a JSON tree all recurse, so no document nested deeper than
// this is ever parsed into one.
inline constexpr int MaxDocumentDepth = 64;

// True when the text opens more than MaxDocumentDepth arrays and objects inside each other. Only
// brackets outside strings count; text that is no JSON at all is left for the parser to refuse.
bool NestsTooDeep(std::string_view text) noexcept;

// NestsTooDeep, with one line under the reading site when it is.
bool RefuseDeepDocument(std::string_view text, const ReadSite& site) noexcept;

}
