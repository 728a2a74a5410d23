#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Tessaly/String.h"

// What every JSON writer of the core shares: how values are put into a document and how a
// document becomes text.
namespace Tessaly
{

// The 32-bit value widened to a double, so the text reads back to exactly the same float.
nlohmann::json FloatToJSON(float value);

// The characters up to the first NUL.
nlohmann::json StringToJSON(const String& text);

// Sets the member, replacing whatever it held; a target that is no object becomes one first.
void SetMember(nlohmann::json& object, const char* key, nlohmann::json value);

// Indented by four spaces, no trailing newline; bytes that are not UTF-8 become U+FFFD.
std::string DumpDocument(const nlohmann::json& document);

}
