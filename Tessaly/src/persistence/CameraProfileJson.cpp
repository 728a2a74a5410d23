/*
 * Converts a camera profile to a JSON object and back, with the asset identifier's members on the
 * same level as the profile's own.
 */
#include "persistence/CameraProfileJson.h"

#include "persistence/AssetIdentifierJson.h"
#include "persistence/EquipmentMembersJson.h"

namespace Tessaly
{

nlohmann::json CameraProfileToJSON(const CameraProfile& profile)
{
    nlohmann::json object = MembersToJSON(profile, Members<CameraProfile>(CameraMembers));
    AssetIdentifierToJSON(object, profile.AssetIdentifier);
    return object;
}

void CameraProfileFromJSON(const nlohmann::json& object, CameraProfile& profile, const ReadSite& site)
{
    GetAssetIdentiferFromJSON(profile.AssetIdentifier, object);
    // Read after the identifier, so a non-empty path wins over an id just read; an empty path
    // leaves that id standing.
    if (HasMember(object, "AssetPath"))
    {
        GuardedRead(object, "AssetPath", profile.AssetIdentifier.AssetPath, site);
        if (profile.AssetIdentifier.AssetPath.len() != 0)
            profile.AssetIdentifier.ID = 0;
    }
    ReadMembers(object, profile, Members<CameraProfile>(CameraMembers), site);
}

}
