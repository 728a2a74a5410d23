#pragma once

#include <map>

#include <nlohmann/json.hpp>

#include "Tessaly/SimulcamRecords.h"
#include "Tessaly/String.h"

// The project's Simulcam keying and actor lists. The lists are written as numbered members, and
// read back in the order of the member names: index 10 before index 2.
namespace Tessaly
{

using SimulcamActorMap = std::map<String, SimulcamActorSettings>;

// Empty lists without a section. A parameter list stops at its first element that is no number.
SimulcamMediaSettings GetSimulcamMediaSettingsFromJSN(const nlohmann::json& value);
// No entry without a section. A member whose name begins with "ForegroundActor_" names a
// foreground actor, any other member a holdout actor.
SimulcamActorMap GetSimulcamActorSettingsFromJSN(const nlohmann::json& value);

void SimulcamMediaSettingsToJSON(nlohmann::json& parent, const SimulcamMediaSettings& media);
void SimulcamActorSettingsToJSON(nlohmann::json& parent, const SimulcamActorMap& actors);

}
