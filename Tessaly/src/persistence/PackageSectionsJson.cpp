#include "persistence/PackageSectionsJson.h"

#include <string>
#include <type_traits>
#include <utility>

#include "Tessaly/Equipment.h"
#include "core/GlobalSettings.h"
#include "persistence/AssetIdentifierJson.h"
#include "persistence/LensPackageJson.h"
#include "persistence/RecordArrayJson.h"
#include "persistence/RecordMembersJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

constexpr char IdKey[] = "ID";

constexpr RecordMember<FrameRatePreset> PresetMembers[] = {
    {"Name", &FrameRatePreset::Name},
    {"Numerator", &FrameRatePreset::Numerator},
    {"Denominator", &FrameRatePreset::Denominator},
};
// A preset's id is no field of the record; it is read between the name and the rate.
constexpr Members<FrameRatePreset> PresetName(PresetMembers, 1);
constexpr Members<FrameRatePreset> PresetRate(PresetMembers + 1, 2);

constexpr RecordMember<OutputFormat> FormatMembers[] = {
    {"ID", &OutputFormat::ID},
    {"Name", &OutputFormat::Name},
    {"Width", &OutputFormat::Width},
    {"Height", &OutputFormat::Height},
    {"HResolution", &OutputFormat::HResolution},
    {"VResolution", &OutputFormat::VResolution},
};

// The asset identifier's members sit beside these.
constexpr RecordMember<CameraProfile> CameraMembers[] = {
    {"Name", &CameraProfile::Name},
    {"SerialNumber", &CameraProfile::SerialNumber},
    {"Manufacturer", &CameraProfile::Manufacturer},
    {"OutputFormats", FixedListMember<&CameraProfile::OutputFormats>()},
    {"ColorSpace", &CameraProfile::ColorSpace},
};

std::string PackageKey(uint32_t id, const String& name)
{
    return std::to_string(id) + "_" + name.c_str();
}

// Walks the map by index, skipping engine-asset references and ids that do not resolve.
template <typename Id, typename Entry, typename WriteEntry>
void WritePackage(Json& document, const char* key, const GlobalSettings& store,
                  int32_t (GlobalSettings::*count)() const, Id (GlobalSettings::*idAt)(int32_t) const,
                  const Entry* (GlobalSettings::*find)(Id) const, WriteEntry writeEntry)
{
    Json package;
    const int32_t entries = (store.*count)();
    for (int32_t index = 0; index < entries; ++index)
    {
        const Id id = (store.*idAt)(index);
        if constexpr (std::is_same_v<Id, AssetIdentifier>)
            if (id.IsAssetReference())
                continue;
        if (const Entry* entry = (store.*find)(id))
            writeEntry(package, id, *entry);
    }
    SetMember(document, key, std::move(package));
}

template <typename ReadEntry>
void ReadPackage(const Json& document, const char* key, GlobalSettings& store, void (GlobalSettings::*clear)(),
                 ReadEntry readEntry)
{
    const Json* package = FindMember(document, key);
    // Null and an empty object or array hold no entry; any other single value is one.
    if (package == nullptr || package->empty())
        return;
    (store.*clear)();
    ForEachListElement(*package, readEntry);
}

}

void WriteFrameRatePackage(Json& document, const char* key, const GlobalSettings& store)
{
    WritePackage(document, key, store, &GlobalSettings::GetNumFrameRatePresets, &GlobalSettings::GetFrameRateIDByIndex,
                 &GlobalSettings::GetFrameRatePreset, [](Json& package, uint32_t id, const FrameRatePreset& preset) {
                     Json entry = MembersToJSON(preset, PresetMembers);
                     entry[IdKey] = id;
                     SetMember(package, PackageKey(id, preset.Name).c_str(), std::move(entry));
                 });
}

void ReadFrameRatePackage(const Json& document, const char* key, GlobalSettings& store, const ReadSite& site)
{
    ReadPackage(document, key, store, &GlobalSettings::ClearFrameRatePresets, [&](const Json& element) {
        FrameRatePreset preset;
        uint32_t id = 0;
        ReadMembers(element, preset, PresetName, site);
        GuardedRead(element, IdKey, id, site);
        ReadMembers(element, preset, PresetRate, site);
        store.AddFrameRatePreset(id, preset);
    });
}

void WriteLensPackage(Json& document, const char* key, const GlobalSettings& store)
{
    WritePackage(document, key, store, &GlobalSettings::GetNumLensProfiles, &GlobalSettings::GetLensIDByIndex,
                 &GlobalSettings::GetLensProfile, [](Json& package, const AssetIdentifier& id, const LensProfile& lens) {
                     // The map's key names the lens: a lens loaded without an id keeps the one it was
                     // given, however its own record was read.
                     const std::string member = PackageKey(id.ID, lens.Name);
                     LensProfileToJSON(package, member.c_str(), lens);
                     AssetIdentifierToJSON(package[member], id);
                 });
}

void ReadLensPackage(const Json& document, const char* key, GlobalSettings& store, const ReadSite&)
{
    // The lens reader logs under its own name.
    ReadPackage(document, key, store, &GlobalSettings::ClearLensProfiles, [&](const Json& element) {
        LensProfile lens;
        GetLensProfileFromJSON(lens, element);
        lens.Sanitize();
        store.AddLensProfile(lens.AssetIdentifier, lens);
    });
}

void WriteSensorPackage(Json& document, const char* key, const GlobalSettings& store)
{
    WritePackage(document, key, store, &GlobalSettings::GetNumOutputFormats, &GlobalSettings::GetFormatIDByIndex,
                 &GlobalSettings::GetOutputFormat, [](Json& package, uint32_t id, const OutputFormat& format) {
                     SetMember(package, PackageKey(id, format.Name).c_str(), MembersToJSON(format, FormatMembers));
                 });
}

void ReadSensorPackage(const Json& document, const char* key, GlobalSettings& store, const ReadSite& site)
{
    ReadPackage(document, key, store, &GlobalSettings::ClearOutputFormats, [&](const Json& element) {
        OutputFormat format = ReadRecord<OutputFormat>(element, FormatMembers, site);
        store.AddOutputFormat(&format);
    });
}

void WriteCameraPackage(Json& document, const char* key, const GlobalSettings& store)
{
    WritePackage(document, key, store, &GlobalSettings::GetNumCameraProfiles, &GlobalSettings::GetCameraIDByIndex,
                 &GlobalSettings::GetCameraProfile,
                 [](Json& package, const AssetIdentifier& id, const CameraProfile& camera) {
                     Json entry = MembersToJSON(camera, CameraMembers);
                     AssetIdentifierToJSON(entry, id);
                     SetMember(package, PackageKey(id.ID, camera.Name).c_str(), std::move(entry));
                 });
}

void ReadCameraPackage(const Json& document, const char* key, GlobalSettings& store, const ReadSite& site)
{
    ReadPackage(document, key, store, &GlobalSettings::ClearCameraProfiles, [&](const Json& element) {
        CameraProfile camera;
        GetAssetIdentiferFromJSON(camera.AssetIdentifier, element);
        ReadMembers(element, camera, CameraMembers, site);
        store.AddCameraProfile(camera.AssetIdentifier, camera);
    });
}

}
