#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "Tessaly/Equipment.h"
#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/LensProfile.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/ReviewExportSettings.h"
#include "Tessaly/SceneRecords.h"
#include "Tessaly/TrackerSettings.h"
#include "core/Callback.h"
#include "core/settings/ChangeCounters.h"
#include "core/settings/ChangeSource.h"
#include "core/settings/CompanionLinkAccess.h"
#include "core/settings/RemoteControlSettings.h"
#include "core/settings/StoreOwner.h"

namespace Tessaly
{

// The sections of the per-user settings file, each with its own change counter.
enum class GlobalSection : uint8_t
{
    Scaling = 0,
    Tracking = 1,
    AxisInput = 2,
    Recording = 3,
    Tracker = 4,
    LensProfiles = 5,
    OutputFormats = 6,
    Export = 7,
    Bindings = 8,
    FrameRatePresets = 9,
    CompanionApp = 10,
    HUDAndCameraProfiles = 11,
    VideoRecording = 12,
    AdditiveRecording = 13,
    Miscellaneous = 14,
    RemoteControl = 15,
};

constexpr size_t GlobalSectionCount = 16;

// The per-user settings store: every section record, the four equipment maps and the
// host's callback slots. Setters store only real changes and mark their section; the
// per-frame update writes the file while the store is dirty. Callers hold the core lock.
class GlobalSettings
{
public:
    using LensMap = std::unordered_map<AssetIdentifier, LensProfile, AssetIdentifierHash>;
    using CameraMap = std::unordered_map<AssetIdentifier, CameraProfile, AssetIdentifierHash>;
    using FormatMap = std::map<uint32_t, OutputFormat>;
    using FrameRateMap = std::unordered_map<uint32_t, FrameRatePreset>;

    static constexpr uint32_t LastBuiltInLensId = 9;
    static constexpr uint32_t LastBuiltInFormatId = 13;
    static constexpr uint32_t LastBuiltInCameraId = 1;

    explicit GlobalSettings(StoreOwner& owner);
    GlobalSettings(const GlobalSettings&) = delete;
    GlobalSettings& operator=(const GlobalSettings&) = delete;

    // The scale a reset gives TrackingToWorldUnits: the one the core was initialised with.
    static void SetDefaultTrackingToWorldUnits(float unitsPerTrackingUnit);
    static float GetDefaultTrackingToWorldUnits();

    Callback<> OnConfigChanged;
    Callback<> OnProjectSettingsChanged;
    Callback<uint32_t> OnSnapshotDataChanged;
    Callback<uint32_t> OnRecordingDataChanged;
    Callback<> OnLensesModified;
    Callback<> OnSensorsModified;
    Callback<> OnAdditiveRecordingSettingsModified;
    Callback<> OnTakeRecorderTriggered;

    uint8_t GetDirtySectionCount() const { return Changes.DirtySectionCount(); }
    bool IsDirty() const { return Changes.IsDirty(); }
    uint64_t GetChangeCount() const { return Changes.ChangeCount(); }
    uint32_t GetChangeCounter(GlobalSection section) const { return Changes.Counter(static_cast<size_t>(section)); }
    void MarkSaved() { Changes.MarkSaved(); }
    using ChangeState = ChangeCounters<GlobalSectionCount>::State;
    const ChangeState& GetChangeState() const { return Changes.Current(); }
    void MarkSavedAt(const ChangeState& state) { Changes.MarkSavedAt(state); }
    // The joystick bindings live in the binding manager but are saved in this file.
    void MarkBindingsChanged() { Mark(GlobalSection::Bindings); }
    // The additive preview lives in the core object but is saved with the additive settings.
    void MarkAdditiveRecordingChanged() { Mark(GlobalSection::AdditiveRecording); }

    const MiscellaneousSettings& GetMiscellaneousSettings() const { return Miscellaneous; }
    const VideoRecordingSettings& GetVideoRecordingSettings() const { return VideoRecording; }
    const ScalingSettings& GetScalingSettings() const { return Scaling; }
    const TrackingSettings& GetTrackingSettings() const { return Tracking; }
    const AxisInputSettings& GetAxisInputSettings() const { return AxisInput; }
    const RecordingSettings& GetRecordingSettings() const { return Recording; }
    const AdditiveRecordingSettings& GetAdditiveRecordingSettings() const { return AdditiveRecording; }
    const TrackerSettings& GetTrackerSettings() const { return Tracker; }
    const CompanionAppSettings& GetCompanionAppSettings() const { return CompanionApp; }
    const CompanionLinkAccess& GetCompanionLinkAccess() const { return CompanionAccess; }
    const ReviewExportSettings& GetExportSettings() const { return Export; }
    const HUDSettings& GetHUDSettings() const { return HUD; }
    const RemoteControlSettings& GetRemoteControlSettings() const { return RemoteControl; }

    void SetMiscellaneousSettings(const MiscellaneousSettings& settings);
    // A frame rate below 1 becomes 1; one above what the video writer opens is refused (false),
    // with a log line, and the stored settings stay.
    bool SetVideoRecordingSettings(const VideoRecordingSettings& settings);
    // Negative scales become 0.
    void SetScalingSettings(const ScalingSettings& settings);
    void SetTrackingSettings(const TrackingSettings& settings);
    // Camera state tracking re-bases the axes whose lock changes before the new locks count.
    void SetAxisInputSettings(const AxisInputSettings& settings);
    // With renumbering, the version becomes one above the project's takes of the same name. A
    // recording speed that is not finite and above 0 keeps the stored one. A pre-roll that is not
    // finite is refused (false), with a log line, and the stored settings stay.
    bool SetRecordingSettings(const RecordingSettings& settings, bool renumberVersion);
    // Optitrack ports of 0 become 1.
    void SetTrackerSettings(const TrackerSettings& settings);
    // A port of 0 becomes 1.
    void SetCompanionAppSettings(const CompanionAppSettings& settings);
    // Saved in the companion-app section; takes effect at the next start of the server.
    void SetCompanionLinkAccess(const CompanionLinkAccess& access);
    void SetExportSettings(const ReviewExportSettings& settings);
    void SetHUDSettings(const HUDSettings& settings);
    // Read when a server starts: a change counts from the next start.
    void SetRemoteControlSettings(const RemoteControlSettings& settings);
    // A load tells both sides but saves nothing; the host's change goes to the tablet only;
    // the tablet's change is saved and told to the host only. A pre-roll that is not finite is
    // refused (false), with a log line, and the stored settings stay.
    bool SetAdditiveRecordingSettings(const AdditiveRecordingSettings& settings, ChangeSource source);

    void UpdateTakeVersion();
    // Built-in equipment and default sections again; the miscellaneous settings stay, and so do
    // the remote-control ones, so a reset never opens the servers to every sender.
    void ResetToDefaults();
    // Replaces all four equipment maps with the built-in equipment; marks nothing.
    void AddBuiltInPresets();

    // The four maps whole, for a walk over every entry.
    const LensMap& LensProfiles() const { return Lenses; }
    const FormatMap& OutputFormats() const { return Formats; }
    const CameraMap& CameraProfiles() const { return Cameras; }
    const FrameRateMap& FrameRatePresets() const { return FrameRates; }

    // Lens profiles. Index getters walk the map in its own order; {0, empty} past the end.
    int32_t GetNumLensProfiles() const { return static_cast<int32_t>(Lenses.size()); }
    AssetIdentifier GetLensIDByIndex(int32_t index) const;
    const LensProfile* GetLensProfile(AssetIdentifier id) const;
    // {0, empty} asks for a fresh id. Returns the key stored under, or {0, empty}; once every id
    // has been given out, a fresh one is refused with a line.
    AssetIdentifier SetLensProfile(AssetIdentifier id, LensProfile profile);
    bool DeleteLensProfile(AssetIdentifier id);
    void ClearLensProfiles();
    // Loading: keeps an existing entry and lifts the next id above the one read; an entry
    // without an id that finds none left is refused with a line.
    void AddLensProfile(AssetIdentifier id, const LensProfile& profile);

    // Output formats, in ascending id order.
    int32_t GetNumOutputFormats() const { return static_cast<int32_t>(Formats.size()); }
    uint32_t GetFormatIDByIndex(int32_t index) const;
    const OutputFormat* GetOutputFormat(uint32_t id) const;
    // Id 0 asks for a fresh id; the format's own ID must equal id. Returns the id or 0.
    uint32_t SetOutputFormat(uint32_t id, OutputFormat format);
    // The format as SetOutputFormat keeps it: named, with a filmback and no negative resolution.
    static OutputFormat StoredOutputFormat(OutputFormat format);
    // Also drops the id from every camera profile's format list.
    bool DeleteOutputFormat(uint32_t id);
    const OutputFormat* FindOutputFormatByName(const String& name) const;
    void ClearOutputFormats();
    // Loading: a format without an ID gets the next one written into it.
    void AddOutputFormat(OutputFormat* format);

    // Camera profiles.
    int32_t GetNumCameraProfiles() const { return static_cast<int32_t>(Cameras.size()); }
    AssetIdentifier GetCameraIDByIndex(int32_t index) const;
    const CameraProfile* GetCameraProfile(AssetIdentifier id) const;
    // Replacing a profile deletes the formats it no longer lists.
    AssetIdentifier SetCameraProfile(AssetIdentifier id, CameraProfile profile);
    // Deletes the profile's formats with it.
    bool DeleteCameraProfile(AssetIdentifier id);
    void ClearCameraProfiles();
    void AddCameraProfile(AssetIdentifier id, const CameraProfile& profile);

    // Mirrors of engine assets: whatever is stored under the identifier is replaced, with no
    // sanitising, counter or callback. A format without an ID gets the next one written into it.
    void ImportLensProfile(const AssetIdentifier& id, const LensProfile& profile);
    void ImportCameraProfile(const AssetIdentifier& id, const CameraProfile& profile);
    void ImportOutputFormat(uint32_t id, OutputFormat& format);
    // Appends the format to the numbered camera's list while it has a free slot; marks nothing.
    bool AddFormatToCamera(uint32_t formatId, uint32_t cameraId);

    // Frame-rate presets.
    int32_t GetNumFrameRatePresets() const { return static_cast<int32_t>(FrameRates.size()); }
    uint32_t GetFrameRateIDByIndex(int32_t index) const;
    const FrameRatePreset* GetFrameRatePreset(uint32_t id) const;
    uint32_t SetFrameRatePreset(uint32_t id, FrameRatePreset preset);
    // Any preset but the selected one may go, built-in ones included.
    bool DeleteFrameRatePreset(uint32_t id);
    void ClearFrameRatePresets();
    void AddFrameRatePreset(uint32_t id, const FrameRatePreset& preset);

private:
    void Mark(GlobalSection section) { Changes.Mark(static_cast<size_t>(section)); }
    void RemoveFormatFromCameras(uint32_t formatId);
    void AddBuiltInLenses();
    void AddBuiltInFormats();
    void AddBuiltInCamera();
    void AddBuiltInFrameRates();

    StoreOwner& Owner;
    ChangeCounters<GlobalSectionCount> Changes;

    MiscellaneousSettings Miscellaneous;
    VideoRecordingSettings VideoRecording;
    ScalingSettings Scaling;
    TrackingSettings Tracking;
    AxisInputSettings AxisInput;
    RecordingSettings Recording;
    AdditiveRecordingSettings AdditiveRecording;
    TrackerSettings Tracker;
    CompanionAppSettings CompanionApp;
    CompanionLinkAccess CompanionAccess;

    // The next ids are wider than an id, so that they never wrap (see EquipmentKeys.h).
    LensMap Lenses;
    uint64_t NextLensId = 1;
    FormatMap Formats;
    uint64_t NextFormatId = 1;
    CameraMap Cameras;
    uint64_t NextCameraId = 1;
    FrameRateMap FrameRates;
    uint64_t NextFrameRateId = 1;

    ReviewExportSettings Export;
    HUDSettings HUD;
    RemoteControlSettings RemoteControl;
};

}
