/*
 * Keeps the camera profiles and treats the formats a profile lists as belonging to it: replacing a
 * profile asks for the formats it dropped to be deleted, and deleting one does so for its whole
 * list. Format deletion can in turn edit the cameras' lists, so those are copied before they are
 * walked. Edits by the user consult the owner about the equipped camera, while loading and
 * clearing work on the map alone.
 */
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "core/settings/EquipmentKeys.h"
#include "core/settings/GlobalSettings.h"

namespace Tessaly
{

namespace
{

using FormatList = decltype(CameraProfile::OutputFormats);

constexpr char NoCameraIdLeft[] =
    "No camera id is left: every id has been given out. The camera profile was not added.";

// A profile handed in through the C API may carry any count.
int32_t ListedCount(const FormatList& list)
{
    // Keeps every walk inside the array: a count of -4 reads as 0, and one past the end as the
    // array's size.
    return std::clamp(list.Count, int32_t{0}, static_cast<int32_t>(std::size(list.Items)));
}

// A copy, so that deleting formats may change the profile's own list meanwhile.
std::vector<uint32_t> ListedFormats(const CameraProfile& profile)
{
    const FormatList& list = profile.OutputFormats;
    return {list.Items, list.Items + ListedCount(list)};
}

}

// The map is unordered, so adding a camera may change which one an index means. Each call steps
// from the beginning.
AssetIdentifier GlobalSettings::GetCameraIDByIndex(int32_t index) const
{
    return KeyAtIndex(Cameras, index);
}

const CameraProfile* GlobalSettings::GetCameraProfile(AssetIdentifier id) const
{
    const auto entry = Cameras.find(id);
    return entry == Cameras.end() ? nullptr : &entry->second;
}

AssetIdentifier GlobalSettings::SetCameraProfile(AssetIdentifier id, CameraProfile profile)
{
    if (Owner.IsRecording() && id == Owner.EquippedCamera().CameraProfile)
        return {};
    // An unnamed profile is not made new; an existing one may lose its name.
    if (profile.Name.len() == 0 && IsFreshKey(id))
        return {};
    profile.OutputFormats.Count = ListedCount(profile.OutputFormats);

    if (IsFreshKey(id))
    {
        // Taken only once the profile has passed the name check, since an id given out is not
        // handed back.
        const std::optional<uint32_t> fresh = TakeFreshId(NextCameraId);
        if (!fresh)
        {
            TESSALY_LOG(Level::Error, NoCameraIdLeft);
            return {};
        }
        id.ID = *fresh;
        profile.AssetIdentifier = id;
        Cameras.insert_or_assign(id, std::move(profile));
        Mark(GlobalSection::HUDAndCameraProfiles);
        Fire(OnSensorsModified);
        return id;
    }
    profile.AssetIdentifier = id;
    const auto entry = Cameras.find(id);
    if (entry == Cameras.end())
    {
        // A numbered id is only ever replaced here, never created.
        if (!id.IsAssetReference())
            return {};
        Mark(GlobalSection::HUDAndCameraProfiles);
        Cameras.emplace(id, std::move(profile));
        return id;
    }

    Mark(GlobalSection::HUDAndCameraProfiles);
    // With 14, 15 and 16 in the old list and 14 and 16 in the new one, only 15 is deleted.
    const std::vector<uint32_t> kept = ListedFormats(profile);
    for (const uint32_t formatId : ListedFormats(entry->second))
        if (std::find(kept.begin(), kept.end(), formatId) == kept.end())
            DeleteOutputFormat(formatId);
    Cameras.insert_or_assign(id, std::move(profile));
    Mark(GlobalSection::OutputFormats);
    return id;
}

bool GlobalSettings::DeleteCameraProfile(AssetIdentifier id)
{
    if (id == Owner.EquippedCamera().CameraProfile)
    {
        TESSALY_LOG(Level::Warning, std::string("Cannot delete equipped camera profile!"));
        return false;
    }
    // Refuses the numbered ids 0 and 1. An asset identifier passes whatever its number, because
    // the number does not make it a built-in.
    if (!id.IsAssetReference() && id.ID <= LastBuiltInCameraId)
    {
        TESSALY_LOG(Level::Warning, "Cannot delete in-built Camera Profile [" + std::to_string(id.ID) + "].");
        return false;
    }
    if (const auto entry = Cameras.find(id); entry != Cameras.end())
        for (const uint32_t formatId : ListedFormats(entry->second))
            DeleteOutputFormat(formatId);
    Mark(GlobalSection::HUDAndCameraProfiles);
    return Cameras.erase(id) != 0;
}

void GlobalSettings::ClearCameraProfiles()
{
    Cameras.clear();
    // The count may start again only because the map is emptied with it; otherwise fresh ids would
    // meet existing cameras.
    NextCameraId = 1;
}

void GlobalSettings::AddCameraProfile(AssetIdentifier id, const CameraProfile& profile)
{
    // With the next id at 2, a key of 5 stays 5 and lifts the next id to 6, which a following
    // entry without an id then takes.
    const std::optional<AssetIdentifier> key = ClaimLoadedKey(NextCameraId, std::move(id));
    if (!key)
    {
        TESSALY_LOG(Level::Error, NoCameraIdLeft);
        return;
    }
    Cameras.try_emplace(*key, profile);
}

bool GlobalSettings::AddFormatToCamera(uint32_t formatId, uint32_t cameraId)
{
    const auto entry = Cameras.find(AssetIdentifier{cameraId, {}});
    return entry != Cameras.end() && entry->second.OutputFormats.Add(formatId);
}

void GlobalSettings::RemoveFormatFromCameras(uint32_t formatId)
{
    bool changed = false;
    for (auto& [key, camera] : Cameras)
    {
        FormatList& list = camera.OutputFormats;
        uint32_t* const listed = list.Items + ListedCount(list);
        // Closes the gap and keeps the order: removing 7 from 3, 7, 9 leaves 3, 9. The slots past
        // the new end still hold old values, so they are set to 0.
        uint32_t* const kept = std::remove(list.Items, listed, formatId);
        if (kept == listed)
            continue;
        std::fill(kept, listed, 0u);
        list.Count = static_cast<int32_t>(kept - list.Items);
        changed = true;
    }
    // Marked once after the walk, however many cameras listed the format, and not at all when none
    // did.
    if (changed)
        Mark(GlobalSection::HUDAndCameraProfiles);
}

}
