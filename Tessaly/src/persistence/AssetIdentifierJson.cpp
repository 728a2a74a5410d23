#include "persistence/AssetIdentifierJson.h"

#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"

namespace Tessaly
{

namespace
{

constexpr char IdKey[] = "ID";
constexpr char PathKey[] = "AssetIdentifierPath";

}

void GetAssetIdentiferFromJSON(AssetIdentifier& identifier, const nlohmann::json& object)
{
    TESSALY_READ(object, IdKey, identifier.ID);
    if (HasMember(object, PathKey))
        TESSALY_READ(object, PathKey, identifier.AssetPath);
}

void AssetIdentifierToJSON(nlohmann::json& object, const AssetIdentifier& identifier)
{
    SetMember(object, IdKey, identifier.ID);
    SetMember(object, PathKey, StringToJSON(identifier.AssetPath));
}

}
