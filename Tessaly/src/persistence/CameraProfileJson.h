#pragma once

#include <nlohmann/json.hpp>

#include "Tessaly/Equipment.h"
#include "persistence/JsonRead.h"

// A camera profile as the take and snapshot files embed it: its asset identifier beside its members.
namespace Tessaly
{

nlohmann::json CameraProfileToJSON(const CameraProfile& profile);
// An "AssetPath" member, which older files carry, names the asset by path: a non-empty one clears
// the id. What cannot be read keeps the profile's value.
void CameraProfileFromJSON(const nlohmann::json& object, CameraProfile& profile, const ReadSite& site);

}
