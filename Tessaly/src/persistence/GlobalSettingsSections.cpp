/*
 * Defines the sections of the per-user settings document as a constant list, each entry pairing a
 * key with a write and a read function. The loader walks the list and calls each reader in order,
 * so the order of entries matters. Sections made of one record of plain members share a template
 * driven by a member table; those that check a value, merge two records or need a special setter
 * have functions of their own. Joystick sections go to the binding manager, the others to the
 * settings store.
 */
#include "persistence/GlobalSettingsSections.h"

#include <string>
#include <type_traits>
#include <utility>

#include "core/settings/GlobalSettings.h"
#include "persistence/BindingSectionsJson.h"
#include "persistence/CustomMembersJson.h"
#include "persistence/ExportSectionJson.h"
#include "persistence/PackageSectionsJson.h"
#include "persistence/RecordMembersJson.h"
#include "persistence/SmallRecordJson.h"
#include "persistence/TrackerSectionJson.h"
#include "takes/RecordingVideoWriter.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

constexpr RecordMember<ScalingSettings> ScalingMembers[] = {
    {"Space", &ScalingSettings::Space},
    {"X", &ScalingSettings::X},
    {"Y", &ScalingSettings::Y},
    {"Z", &ScalingSettings::Z},
};

// Used by both Video::Write and ReadVideo; the latter checks FrameRate further once the record is
// read.
constexpr RecordMember<VideoRecordingSettings> VideoMembers[] = {
    {"Type", &VideoRecordingSettings::Type},
    {"FrameRate", &VideoRecordingSettings::FrameRate},
    {"Format", &VideoRecordingSettings::Format},
    {"VideoResolution", &VideoRecordingSettings::VideoResolution},
};

constexpr RecordMember<MiscellaneousSettings> MiscellaneousMembers[] = {
    {"NearClipPlane", &MiscellaneousSettings::NearClipPlane},
    {"FarClipPlane", &MiscellaneousSettings::FarClipPlane},
    {"CameraShapeScale", &MiscellaneousSettings::CameraShapeScale},
};

// Two keys differ from their fields: "DeviceTilt" holds ComfortTilt and "YOrientation" holds
// UpOrientation. The keys must stay as they are for saved files to be read.
constexpr RecordMember<TrackingSettings> TrackingMembers[] = {
    {"DeviceTilt", &TrackingSettings::ComfortTilt},
    {"YOrientation", &TrackingSettings::UpOrientation},
    {"TrackingToWorldUnits", &TrackingSettings::TrackingToWorldUnits},
};

// The lock flags are fields of the record but an object of their own in the file, so the
// section's reader and writer add them by hand.
constexpr RecordMember<AxisInputSettings> AxisMembers[] = {
    {"JoystickSpeed", &AxisInputSettings::JoystickSpeed},
};

using CompanionApp = CompanionAppSettings;
// Must share no key with the access table below, since both records are written into the same
// object.
constexpr RecordMember<CompanionApp> CompanionAppMembers[] = {
    {"ServerName", &CompanionApp::ServerName},
    {"StreamMode", WidenedByte<CompanionApp>{&CompanionApp::StreamMode}},
    {"Port", &CompanionApp::Port},
    {"Mode", SignedByte<&CompanionApp::Mode>()},
};

// Beside the port in the same section; files from before they existed lack them.
constexpr RecordMember<CompanionLinkAccess> CompanionAccessMembers[] = {
    {"BindAddress", &CompanionLinkAccess::BindAddress, Presence::Optional},
    {"PairingSecret", &CompanionLinkAccess::PairingSecret, Presence::Optional},
};

constexpr RecordMember<HUDSettings> HUDMembers[] = {
    {"UseTimecode", &HUDSettings::UseTimecode},
    {"OverrideVantorViewport", &HUDSettings::OverrideVantorViewport},
    {"SyncWithTakeRecorder", &HUDSettings::SyncWithTakeRecorder},
};

constexpr RecordMember<AdditiveRecordingSettings> AdditiveMembers[] = {
    {"Location", &AdditiveRecordingSettings::Location},
    {"Rotation", &AdditiveRecordingSettings::Rotation},
    {"FocusDistance", &AdditiveRecordingSettings::FocusDistance},
    {"FocalLength", &AdditiveRecordingSettings::FocalLength},
    {"FStop", &AdditiveRecordingSettings::FStop},
    {"PreRollSeconds", &AdditiveRecordingSettings::PreRollSeconds},
};

// Most sections hold the store's own records and never see the bindings.
template <auto Write, auto Read>
constexpr GlobalSettingsSection StoreSection(const char* key)
{
    // Write and Read are template arguments, so the lambdas capture nothing and the entry can be a
    // compile-time constant. This one drops the bindings that the common signature carries.
    return {key, [](Json& document, const char* member, const GlobalSettings& store, const BindingManager&) {
                Write(document, member, store);
            },
            [](const Json& document, const char* member, GlobalSettings& store, BindingManager&, const ReadSite& site) {
                Read(document, member, store, site);
            }};
}

// The joystick sections are saved in this file but live in the binding manager.
template <auto Write, auto Read>
constexpr GlobalSettingsSection BindingSection(const char* key)
{
    // The mirror of StoreSection: the settings store is dropped and the bindings are passed on.
    return {key, [](Json& document, const char* member, const GlobalSettings&, const BindingManager& bindings) {
                Write(document, member, bindings);
            },
            [](const Json& document, const char* member, GlobalSettings&, BindingManager& bindings,
               const ReadSite& site) { Read(document, member, bindings, site); }};
}

constexpr RecordMember<RemoteControlSettings> RemoteControlMembers[] = {
    {"OSCBindAddress", &RemoteControlSettings::OSCBindAddress},
    {"OSCAllowedSenders", &RemoteControlSettings::OSCAllowedSenders},
    {"ShogunBindAddress", &RemoteControlSettings::ShogunBindAddress},
    {"ShogunAllowedSenders", &RemoteControlSettings::ShogunAllowedSenders},
};

// A section that is one record of plain members, stored whole through its setter.
template <const auto& Table, auto Get, auto Set>
struct FlatSection
{
    using Record = std::remove_cvref_t<decltype((std::declval<const GlobalSettings&>().*Get)())>;

    // Record is the getter's return type without const and reference, so the table, getter and
    // setter of one FlatSection have to belong to the same record.
    static void Write(Json& document, const char* key, const GlobalSettings& store)
    {
        SetMember(document, key, MembersToJSON((store.*Get)(), Table));
    }

    // A member that is no object costs one line per key and stores the defaults.
    static void Read(const Json& document, const char* key, GlobalSettings& store, const ReadSite& site)
    {
        // An absent section leaves the store as it was. A present one replaces the whole record:
        // ReadRecord never sees the store's current values, so they cannot fill in for missing
        // members.
        if (const Json* section = FindMember(document, key))
            (store.*Set)(ReadRecord<Record>(*section, Table, site));
    }

    // Binds this record's two functions to the key, giving an entry of the same shape as the
    // hand-written sections.
    static constexpr GlobalSettingsSection Entry(const char* key) { return StoreSection<Write, Read>(key); }
};

using Scaling = FlatSection<ScalingMembers, &GlobalSettings::GetScalingSettings, &GlobalSettings::SetScalingSettings>;
using Video = FlatSection<VideoMembers, &GlobalSettings::GetVideoRecordingSettings,
                          &GlobalSettings::SetVideoRecordingSettings>;
using Miscellaneous = FlatSection<MiscellaneousMembers, &GlobalSettings::GetMiscellaneousSettings,
                                  &GlobalSettings::SetMiscellaneousSettings>;
using Tracking =
    FlatSection<TrackingMembers, &GlobalSettings::GetTrackingSettings, &GlobalSettings::SetTrackingSettings>;
using HUD = FlatSection<HUDMembers, &GlobalSettings::GetHUDSettings, &GlobalSettings::SetHUDSettings>;
using Tracker = FlatSection<TrackerMembers, &GlobalSettings::GetTrackerSettings, &GlobalSettings::SetTrackerSettings>;
using RemoteControl = FlatSection<RemoteControlMembers, &GlobalSettings::GetRemoteControlSettings,
                                  &GlobalSettings::SetRemoteControlSettings>;
using Export = FlatSection<ExportMembers, &GlobalSettings::GetExportSettings, &GlobalSettings::SetExportSettings>;

// A frame rate the take video cannot take falls back alone: the section's other members stay.
void ReadVideo(const Json& document, const char* key, GlobalSettings& store, const ReadSite& site)
{
    const Json* section = FindMember(document, key);
    if (section == nullptr)
        return;
    VideoRecordingSettings video = ReadRecord<VideoRecordingSettings>(*section, VideoMembers, site);
    // The limit itself is accepted; only a rate above it is replaced. Without this step the store
    // would receive a rate that the video writer cannot take.
    if (video.FrameRate > RecordingVideoWriter::MaximumFrameRate)
    {
        // Taken from a new record, so the fallback is the default rate and not the one the store
        // held before the load.
        const int32_t fallback = VideoRecordingSettings{}.FrameRate;
        ReportRead(site, Level::Warning,
                   "The video frame rate " + std::to_string(video.FrameRate) + " is above " +
                       std::to_string(RecordingVideoWriter::MaximumFrameRate) +
                       ", the most the take video takes: it is read as " + std::to_string(fallback) +
                       "; the other video settings are kept.");
        video.FrameRate = fallback;
    }
    store.SetVideoRecordingSettings(video);
}

void WriteCompanion(Json& document, const char* key, const GlobalSettings& store)
{
    Json section = MembersToJSON(store.GetCompanionAppSettings(), CompanionAppMembers);
    // Merges the second record's members into the same object, giving six in all. update
    // overwrites equal keys, so a name used in both tables would lose the first record's value.
    section.update(MembersToJSON(store.GetCompanionLinkAccess(), CompanionAccessMembers));
    SetMember(document, key, std::move(section));
}

void ReadCompanion(const Json& document, const char* key, GlobalSettings& store, const ReadSite& site)
{
    const Json* section = FindMember(document, key);
    if (section == nullptr)
        return;
    // Both records are read from the same object, each table looking up only its own keys. Both
    // setters run whenever the section exists, so a file without the access members still replaces
    // the stored access record, with whatever ReadRecord gives for absent optional members.
    store.SetCompanionAppSettings(ReadRecord<CompanionAppSettings>(*section, CompanionAppMembers, site));
    store.SetCompanionLinkAccess(ReadRecord<CompanionLinkAccess>(*section, CompanionAccessMembers, site));
}

void WriteAxis(Json& document, const char* key, const GlobalSettings& store)
{
    const AxisInputSettings& axis = store.GetAxisInputSettings();
    Json section = MembersToJSON(axis, AxisMembers);
    // The writer gets the section, not the document, so the locks end up inside "Axis" beside the
    // speed. It has to run before the section is moved away.
    AxisLockSettingsToJSON(section, axis.Locks());
    SetMember(document, key, std::move(section));
}

// The locks are replaced whole, whether the speed could be read or not.
void ReadAxis(const Json& document, const char* key, GlobalSettings& store, const ReadSite& site)
{
    const Json* section = FindMember(document, key);
    if (section == nullptr)
        return;
    AxisInputSettings axis = ReadRecord<AxisInputSettings>(*section, AxisMembers, site);
    // Reads from the section, matching where WriteAxis puts the locks. They are set on the local
    // record first, so the store gets speed and locks in a single call.
    axis.SetLocks(GetAxisLockSettingsFromJSON(*section));
    store.SetAxisInputSettings(axis);
}

// The recording record keeps its own member name; unlike every other section, an absent one
// resets the settings to their defaults. The take version is stored as read.
void WriteRecording(Json& document, const char*, const GlobalSettings& store)
{
    // Gets the whole document because the function picks the member name itself. The key in the
    // section list does not reach it, yet the loader uses that key to recognise a settings
    // document, so the two names have to agree.
    RecordingSettingsToJSON(document, store.GetRecordingSettings());
}

void ReadRecording(const Json& document, const char*, GlobalSettings& store, const ReadSite&)
{
    store.SetRecordingSettings(GetRecordingSettingsFromJSON(document), false);
}

void WriteAdditive(Json& document, const char* key, const GlobalSettings& store)
{
    // Written like a flat section, but kept apart from that template because the matching setter
    // takes a second argument.
    SetMember(document, key, MembersToJSON(store.GetAdditiveRecordingSettings(), AdditiveMembers));
}

void ReadAdditive(const Json& document, const char* key, GlobalSettings& store, const ReadSite& site)
{
    // The change source tells the store that these values come from the settings file. As with the
    // flat sections, an absent member leaves the store untouched.
    if (const Json* section = FindMember(document, key))
        store.SetAdditiveRecordingSettings(ReadRecord<AdditiveRecordingSettings>(*section, AdditiveMembers, site),
                                           ChangeSource::SettingsFile);
}

// Readers run from top to bottom. "CameraBindingPackage" must stay ahead of
// "ActionBindingPackage", because its reader clears all bindings; the other way round, action
// bindings just loaded would be lost. The keys also decide what counts as a settings document: the
// loader refuses one that has none of them. A section added here is therefore loaded and
// recognised without a change to the loader.
constexpr GlobalSettingsSection Sections[] = {
    Scaling::Entry("Scaling"),
    StoreSection<Video::Write, ReadVideo>("VideoSettings"),
    Miscellaneous::Entry("MiscellaneousSettings"),
    Tracking::Entry("Tracking"),
    StoreSection<WriteAxis, ReadAxis>("Axis"),
    StoreSection<WriteRecording, ReadRecording>("Recording"),
    Tracker::Entry("Tracker"),
    StoreSection<WriteCompanion, ReadCompanion>("CompanionApp"),
    StoreSection<WriteFrameRatePackage, ReadFrameRatePackage>("FrameRatePackage"),
    StoreSection<WriteLensPackage, ReadLensPackage>("LensPackage"),
    StoreSection<WriteSensorPackage, ReadSensorPackage>("SensorPackage"),
    StoreSection<WriteCameraPackage, ReadCameraPackage>("CameraProfile"),
    BindingSection<WriteCameraBindingPackage, ReadCameraBindingPackage>("CameraBindingPackage"),
    BindingSection<WriteActionBindingPackage, ReadActionBindingPackage>("ActionBindingPackage"),
    BindingSection<WriteJoystickPackage, ReadJoystickPackage>("JoystickPackage"),
    Export::Entry("ReviewExportSettings"),
    HUD::Entry("HUD"),
    StoreSection<WriteAdditive, ReadAdditive>("AdditiveRecordingSettings"),
    RemoteControl::Entry("RemoteControl"),
};

}

// The span refers to a constant array with static storage, so callers may keep it for the life of
// the program.
std::span<const GlobalSettingsSection> GlobalSettingsSections()
{
    return Sections;
}

}
