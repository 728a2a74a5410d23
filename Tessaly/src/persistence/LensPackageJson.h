#pragma once

#include <nlohmann/json.hpp>

#include "Tessaly/LensProfile.h"

// A lens package as the one JSON object that the settings, snapshot and take files all embed.
namespace Tessaly
{

// Stores the lens object as the member of the parent named by the key, replacing it.
void LensProfileToJSON(nlohmann::json& parent, const char* key, const LensProfile& lens);

// Fills the record from the lens object, keys of older files included. What the object does not
// supply keeps the record's value, so callers pass a new record. Never throws.
void GetLensProfileFromJSON(LensProfile& lens, const nlohmann::json& object) noexcept;

}
