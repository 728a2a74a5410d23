/*
 * Keeps the lens profiles, whose ids are either numbers or asset references. SetLensProfile cleans
 * the profile, takes a number from NextLensId when the id is a fresh key, writes the final id into
 * the record and stores it. Setting and deleting mark the section and fire OnLensesModified;
 * AddLensProfile and ClearLensProfiles do neither.
 */
#include <optional>
#include <string>
#include <utility>

#include "core/Log.h"
#include "core/settings/EquipmentKeys.h"
#include "core/settings/GlobalSettings.h"

namespace Tessaly
{

namespace
{

constexpr char NoLensIdLeft[] = "No lens id is left: every id has been given out. The lens profile was not added.";

}

AssetIdentifier GlobalSettings::GetLensIDByIndex(int32_t index) const
{
    return KeyAtIndex(Lenses, index);
}

const LensProfile* GlobalSettings::GetLensProfile(AssetIdentifier id) const
{
    const auto entry = Lenses.find(id);
    return entry == Lenses.end() ? nullptr : &entry->second;
}

AssetIdentifier GlobalSettings::SetLensProfile(AssetIdentifier id, LensProfile profile)
{
    // The equipped lens is locked during a recording; a default id tells the caller that nothing
    // was stored.
    if (Owner.IsRecording() && id == Owner.EquippedCamera().LensProfile)
        return {};
    // A numbered id is only ever replaced here, never created.
    if (!IsFreshKey(id) && !id.IsAssetReference() && !Lenses.contains(id))
        return {};
    if (profile.Name.len() == 0)
        profile.Name = "Unnamed Lens";
    profile.Sanitize();
    if (IsFreshKey(id))
    {
        const std::optional<uint32_t> fresh = TakeFreshId(NextLensId);
        if (!fresh)
        {
            TESSALY_LOG(Level::Error, NoLensIdLeft);
            return {};
        }
        id.ID = *fresh;
    }
    // Set only after a fresh id has been filled in; earlier it would record the fresh key instead
    // of the real id.
    profile.AssetIdentifier = id;
    Lenses.insert_or_assign(id, std::move(profile));
    Mark(GlobalSection::LensProfiles);
    Fire(OnLensesModified);
    return id;
}

bool GlobalSettings::DeleteLensProfile(AssetIdentifier id)
{
    if (id == Owner.EquippedCamera().LensProfile)
    {
        TESSALY_LOG(Level::Warning, std::string("Cannot delete equipped lens profile!"));
        return false;
    }
    // Only numbered ids are compared: an asset reference passes this test whatever number its ID
    // field holds.
    if (!id.IsAssetReference() && id.ID <= LastBuiltInLensId)
    {
        TESSALY_LOG(Level::Warning, "Cannot delete in-built Lens Profile [" + std::to_string(id.ID) + "].");
        return false;
    }
    Mark(GlobalSection::LensProfiles);
    Fire(OnLensesModified);
    return Lenses.erase(id) != 0;
}

void GlobalSettings::ClearLensProfiles()
{
    Lenses.clear();
    NextLensId = 1;
}

void GlobalSettings::AddLensProfile(AssetIdentifier id, const LensProfile& profile)
{
    const std::optional<AssetIdentifier> key = ClaimLoadedKey(NextLensId, std::move(id));
    if (!key)
    {
        TESSALY_LOG(Level::Error, NoLensIdLeft);
        return;
    }
    Lenses.try_emplace(*key, profile);
}

}
