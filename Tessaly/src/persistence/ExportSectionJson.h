#pragma once

#include <nlohmann/json.hpp>

#include "persistence/JsonRead.h"

// The "ReviewExportSettings" section of the per-user settings document, with its FBX and
// image objects.
namespace Tessaly
{

class GlobalSettings;

void WriteExportSection(nlohmann::json& document, const char* key, const GlobalSettings& store);
// Skipped when the document has no such member; an absent inner object keeps its defaults.
void ReadExportSection(const nlohmann::json& document, const char* key, GlobalSettings& store,
                       const ReadSite& site);

}
