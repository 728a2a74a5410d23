#pragma once

#include <nlohmann/json.hpp>

#include "persistence/JsonRead.h"

// The four equipment packages of the per-user settings document. Each is an object with one
// member per entry, keyed by the entry's id, "_" and its name (an identifier's asset path joins
// the id); a package without entries is written as null. A package read with at least one entry
// replaces its whole map, built-in entries included; an absent, null or empty one leaves the map
// as it is. Entries that name their id keep it; the others are numbered after them.
namespace Tessaly
{

class GlobalSettings;

void WriteFrameRatePackage(nlohmann::json& document, const char* key, const GlobalSettings& store);
void ReadFrameRatePackage(const nlohmann::json& document, const char* key, GlobalSettings& store,
                          const ReadSite& site);

void WriteLensPackage(nlohmann::json& document, const char* key, const GlobalSettings& store);
void ReadLensPackage(const nlohmann::json& document, const char* key, GlobalSettings& store, const ReadSite& site);

void WriteSensorPackage(nlohmann::json& document, const char* key, const GlobalSettings& store);
void ReadSensorPackage(const nlohmann::json& document, const char* key, GlobalSettings& store,
                       const ReadSite& site);

void WriteCameraPackage(nlohmann::json& document, const char* key, const GlobalSettings& store);
void ReadCameraPackage(const nlohmann::json& document, const char* key, GlobalSettings& store,
                       const ReadSite& site);

}
