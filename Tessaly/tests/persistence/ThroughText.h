#pragma once

#include <nlohmann/json.hpp>

#include "persistence/JsonWrite.h"

namespace TessalyTest
{

// The document as a reader finds it in the file the writer makes of it.
inline nlohmann::json ThroughText(const nlohmann::json& document)
{
    return nlohmann::json::parse(Tessaly::DumpDocument(document));
}

}
