#include "persistence/AssetIdentifierJson.h"

#include "persistence/RecordMembersJson.h"

namespace Tessaly
{

namespace
{

constexpr RecordMember<AssetIdentifier> IdentifierMembers[] = {
    {"ID", &AssetIdentifier::ID},
    {"AssetIdentifierPath", &AssetIdentifier::AssetPath, Presence::Optional},
};

}

void GetAssetIdentiferFromJSON(AssetIdentifier& identifier, const nlohmann::json& object)
{
    ReadMembers(object, identifier, IdentifierMembers, TESSALY_READ_SITE);
}

void AssetIdentifierToJSON(nlohmann::json& object, const AssetIdentifier& identifier)
{
    WriteMembers(object, identifier, IdentifierMembers);
}

}
