#pragma once

#include <nlohmann/json.hpp>

#include "persistence/JsonRead.h"

// The "Tracker" section of the per-user settings document: the tracking mode and one object
// per tracking system.
namespace Tessaly
{

class GlobalSettings;

void WriteTrackerSection(nlohmann::json& document, const char* key, const GlobalSettings& store);
// Skipped when the document has no such member; an absent system object keeps its defaults.
void ReadTrackerSection(const nlohmann::json& document, const char* key, GlobalSettings& store,
                        const ReadSite& site);

}
