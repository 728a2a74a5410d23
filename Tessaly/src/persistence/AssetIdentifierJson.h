#pragma once

#include <nlohmann/json.hpp>

#include "Tessaly/SceneRecords.h"

// An asset identifier has no object of its own: its two members sit in the object that holds it.
namespace Tessaly
{

// "ID" always, "AssetIdentifierPath" only when present; what cannot be read keeps its value.
void GetAssetIdentiferFromJSON(AssetIdentifier& identifier, const nlohmann::json& object);
void AssetIdentifierToJSON(nlohmann::json& object, const AssetIdentifier& identifier);

}
