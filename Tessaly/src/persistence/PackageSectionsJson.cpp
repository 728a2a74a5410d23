#include "persistence/PackageSectionsJson.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Tessaly/Equipment.h"
#include "core/settings/EquipmentKeys.h"
#include "core/settings/GlobalSettings.h"
#include "persistence/AssetIdentifierJson.h"
#include "persistence/EquipmentMembersJson.h"
#include "persistence/LensPackageJson.h"
#include "persistence/RecordMembersJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

constexpr char IdKey[] = "ID";

// The id, "_" and the name. An identifier with an asset path has the path after the id, led by
// its length, so that no two identifiers ever share a member: "5@7:/Game/L_Prime" beside "5_Prime".
std::string PackageKey(uint32_t id, const String& name)
{
    return std::to_string(id) + "_" + name.c_str();
}

std::string PackageKey(const AssetIdentifier& id, const String& name)
{
    const String& path = id.AssetPath;
    if (path.len() == 0)
        return PackageKey(id.ID, name);
    return std::to_string(id.ID) + "@" + std::to_string(path.len()) + ":" + std::string(path.c_str(), path.len()) +
           "_" + name.c_str();
}

// Every entry of the map but engine-asset references, in one walk.
template <typename Map, typename WriteEntry>
void WritePackage(Json& document, const char* key, const Map& entries, WriteEntry writeEntry)
{
    Json package;
    for (const auto& [id, entry] : entries)
    {
        if constexpr (std::is_same_v<typename Map::key_type, AssetIdentifier>)
            if (id.IsAssetReference())
                continue;
        writeEntry(package, id, entry);
    }
    SetMember(document, key, std::move(package));
}

// One element of a package as read, with the id it names; 0 (and no path) when it names none.
template <typename Id, typename Record>
struct PackageEntry
{
    Id Key;
    Record Entry;
};

// Entries that name their id are added first, in the file's order, so that an entry without one
// never takes an id that a later entry names; those follow in order, numbered above every id.
template <typename Read, typename Add>
void ReadPackage(const Json& document, const char* key, GlobalSettings& store, void (GlobalSettings::*clear)(),
                 Read read, Add add)
{
    const Json* package = FindMember(document, key);
    // Null and an empty object or array hold no entry; any other single value is one.
    if (package == nullptr || package->empty())
        return;
    (store.*clear)();
    using Entry = std::invoke_result_t<Read&, const Json&>;
    std::vector<Entry> unnumbered;
    ForEachListElement(*package, [&](const Json& element) {
        Entry entry = read(element);
        if (IsFreshKey(entry.Key))
            unnumbered.push_back(std::move(entry));
        else
            add(entry);
    });
    for (Entry& entry : unnumbered)
        add(entry);
}

}

void WriteFrameRatePackage(Json& document, const char* key, const GlobalSettings& store)
{
    WritePackage(document, key, store.FrameRatePresets(),
                 [](Json& package, uint32_t id, const FrameRatePreset& preset) {
                     Json entry = MembersToJSON(preset, PresetMembers);
                     entry[IdKey] = id;
                     SetMember(package, PackageKey(id, preset.Name).c_str(), std::move(entry));
                 });
}

void ReadFrameRatePackage(const Json& document, const char* key, GlobalSettings& store, const ReadSite& site)
{
    ReadPackage(
        document, key, store, &GlobalSettings::ClearFrameRatePresets,
        [&](const Json& element) {
            PackageEntry<uint32_t, FrameRatePreset> read{};
            ReadMembers(element, read.Entry, PresetName, site);
            GuardedRead(element, IdKey, read.Key, site);
            ReadMembers(element, read.Entry, PresetRate, site);
            return read;
        },
        [&](const auto& read) { store.AddFrameRatePreset(read.Key, read.Entry); });
}

void WriteLensPackage(Json& document, const char* key, const GlobalSettings& store)
{
    WritePackage(document, key, store.LensProfiles(),
                 [](Json& package, const AssetIdentifier& id, const LensProfile& lens) {
                     // The map's key names the lens: a lens loaded without an id keeps the one it
                     // was given, however its own record was read.
                     const std::string member = PackageKey(id, lens.Name);
                     LensProfileToJSON(package, member.c_str(), lens);
                     AssetIdentifierToJSON(package[member], id);
                 });
}

void ReadLensPackage(const Json& document, const char* key, GlobalSettings& store, const ReadSite&)
{
    // The lens reader logs under its own name.
    ReadPackage(
        document, key, store, &GlobalSettings::ClearLensProfiles,
        [](const Json& element) {
            PackageEntry<AssetIdentifier, LensProfile> read;
            GetLensProfileFromJSON(read.Entry, element);
            read.Entry.Sanitize();
            read.Key = read.Entry.AssetIdentifier;
            return read;
        },
        [&](const auto& read) { store.AddLensProfile(read.Key, read.Entry); });
}

void WriteSensorPackage(Json& document, const char* key, const GlobalSettings& store)
{
    WritePackage(document, key, store.OutputFormats(), [](Json& package, uint32_t id, const OutputFormat& format) {
        SetMember(package, PackageKey(id, format.Name).c_str(), MembersToJSON(format, FormatMembers));
    });
}

void ReadSensorPackage(const Json& document, const char* key, GlobalSettings& store, const ReadSite& site)
{
    ReadPackage(
        document, key, store, &GlobalSettings::ClearOutputFormats,
        [&](const Json& element) {
            PackageEntry<uint32_t, OutputFormat> read{0, ReadRecord<OutputFormat>(element, FormatMembers, site)};
            read.Key = read.Entry.ID;
            return read;
        },
        [&](auto& read) { store.AddOutputFormat(&read.Entry); });
}

void WriteCameraPackage(Json& document, const char* key, const GlobalSettings& store)
{
    WritePackage(document, key, store.CameraProfiles(),
                 [](Json& package, const AssetIdentifier& id, const CameraProfile& camera) {
                     Json entry = MembersToJSON(camera, CameraMembers);
                     AssetIdentifierToJSON(entry, id);
                     SetMember(package, PackageKey(id, camera.Name).c_str(), std::move(entry));
                 });
}

void ReadCameraPackage(const Json& document, const char* key, GlobalSettings& store, const ReadSite& site)
{
    ReadPackage(
        document, key, store, &GlobalSettings::ClearCameraProfiles,
        [&](const Json& element) {
            PackageEntry<AssetIdentifier, CameraProfile> read;
            GetAssetIdentiferFromJSON(read.Entry.AssetIdentifier, element);
            ReadMembers(element, read.Entry, CameraMembers, site);
            read.Key = read.Entry.AssetIdentifier;
            return read;
        },
        [&](const auto& read) { store.AddCameraProfile(read.Key, read.Entry); });
}

}
