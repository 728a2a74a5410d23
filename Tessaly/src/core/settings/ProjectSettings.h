#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Tessaly/Overlay.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/SceneRecords.h"
#include "Tessaly/SimulcamRecords.h"
#include "Tessaly/String.h"
#include "Tessaly/TakeRecords.h"
#include "core/Callback.h"
#include "core/settings/ChangeCounters.h"
#include "core/settings/ChangeSource.h"
#include "core/settings/RecordingTable.h"
#include "core/settings/SnapshotEntry.h"

namespace Tessaly
{

class GlobalSettings;
class StoreOwner;

// The change-counter sections of the project store. "ProjectSettings.cfg" is written when
// any of them changed since the last save or load.
enum class ProjectSection : uint8_t
{
    Camera = 0,
    Platform = 1,
    Focus = 2,
    MasterSequence = 3,
    ZeroTransform = 4, // zero transform and rotation offsets of camera state tracking
    LensValues = 5,
    OutputColorSpace = 6,
    ApplicationMode = 7,
    ExposureMode = 8,
    ProjectTimebase = 9,
    Unused10 = 10,
    SimulcamMediaAndOverlays = 11,
    SimulcamActors = 12,
    Unused13 = 13,
};

inline constexpr size_t ProjectSectionCount = 14;

// The per-project settings store. It never touches a file: its setters compare, store, count
// the change and fire a callback, and the per-frame update has the file written. Its values
// are reached only through those setters, so no change goes uncounted; what the camera objects
// hold for the project (lens values, zero transform) they count through CountChange.
class ProjectSettings
{
public:
    ProjectSettings(const GlobalSettings& global, StoreOwner& owner);
    ProjectSettings(const ProjectSettings&) = delete;
    ProjectSettings& operator=(const ProjectSettings&) = delete;

    // Back to the defaults, except the lens asset path, the overlays and the counters. The takes
    // are destroyed.
    void Reset();

    void CountChange(ProjectSection section);
    void MarkSaved();
    using ChangeState = ChangeCounters<ProjectSectionCount>::State;
    const ChangeState& GetChangeState() const { return Counters.Current(); }
    void MarkSavedAt(const ChangeState& state) { Counters.MarkSavedAt(state); }
    uint8_t GetDirtySectionCount() const;
    bool IsDirty() const { return GetDirtySectionCount() != 0; }
    uint64_t GetChangeCount() const { return Counters.ChangeCount(); }
    uint32_t GetChangeCounter(ProjectSection section) const;

    const CameraSettings& GetCameraSettings() const { return Camera; }
    const PlatformSettings& GetPlatformSettings() const { return Platforming; }
    const FocusSettings& GetFocusSettings() const { return Focus; }
    const MasterSequenceSettings& GetMasterSequenceSettings() const { return MasterSequence; }
    const String& GetOutputColorSpace() const { return OutputColorSpace; }
    uint8_t GetApplicationMode() const { return ApplicationMode; }
    uint8_t GetExposureMode() const { return ExposureMode; }
    uint8_t GetProjectTimebase() const { return ProjectTimebase; }
    const SimulcamMediaSettings& GetSimulcamMediaSettings() const { return SimulcamMedia; }
    const std::map<String, SimulcamActorSettings>& GetAllActorSettings() const { return SimulcamActors; }
    const OverlayData& GetOverlayData() const { return Overlays; }
    // Set by every overlay change the companion app did not make itself, and by its request.
    bool OverlaysChangedForCompanion() const { return OverlaysPendingForCompanion != 0; }
    void RequestOverlaysForCompanion() { OverlaysPendingForCompanion = 1; }
    // Whether the overlays are due to the companion app; the request is taken with the answer.
    bool TakeOverlaysForCompanion() { return std::exchange(OverlaysPendingForCompanion, uint8_t{0}) != 0; }

    void SetCameraSettings(const CameraSettings& camera);
    // Stores and counts only a real change, then fires OnPlatformSettingsModified.
    void SetPlatformSettings(const PlatformSettings& platform);
    // Refused without effect while an additive take (or its preview) does not add focus changes.
    void SetFocusSettings(const FocusSettings& focus);
    // The lens's focus range repairs a fixed distance below it: counted, but no callback.
    void RaiseFixedFocusDistance(float minimum);
    void SetMasterSequenceSettings(const MasterSequenceSettings& masterSequence);
    bool SetOutputColorSpace(const String& colorSpace);
    void SetApplicationMode(uint8_t mode);
    void SetExposureMode(uint8_t mode);
    void SetProjectTimebase(uint8_t timebase);
    // Equal only when every list has the stored list's very storage; values are not compared.
    void SetSimulcamMediaSettings(const SimulcamMediaSettings& media);
    void SetOverlayData(const OverlayData& overlays, ChangeSource source);

    const SimulcamActorSettings* FindActorSettings(const String& name) const;
    // Replaces or inserts, and counts the change even when the lists are the same.
    void SetActorSettings(const String& name, const SimulcamActorSettings& actors);
    void ReplaceAllActorSettings(std::map<String, SimulcamActorSettings> actors);

    const std::map<uint32_t, SnapshotEntry>& GetSnapshots() const { return Snapshots; }
    SnapshotEntry* FindSnapshot(uint32_t id);
    // The id at that place in ascending id order, 0 past the end. Reading every id one index
    // after another stays linear: the order is kept until the snapshots change.
    uint32_t GetSnapshotIdAt(size_t index) const;
    // Keeps the next new id above every id held.
    void AddSnapshot(uint32_t id, SnapshotEntry snapshot);
    // Snapshots whose file must be written (present) or deleted (absent) at the next save.
    const std::set<uint32_t>& GetChangedSnapshotIds() const { return ChangedSnapshotIds; }
    void MarkSnapshotChanged(uint32_t id)
    {
        ChangedSnapshotIds.insert(id);
        ++SnapshotChangeCount;
    }
    // Empties the set; the ids handed back are the saver's to write or keep.
    std::set<uint32_t> TakeChangedSnapshotIds() { return std::exchange(ChangedSnapshotIds, {}); }
    // Ids whose files still wait to be written; not counted as a change.
    void KeepSnapshotsChanged(const std::set<uint32_t>& ids) { ChangedSnapshotIds.insert(ids.begin(), ids.end()); }
    // Counts every mark, so a failed save can wait for the next change.
    uint64_t GetSnapshotChangeCount() const { return SnapshotChangeCount; }
    // New snapshots get ids above this one.
    void RaiseNextSnapshotId(uint32_t id);
    // Marks the id changed, so that the next save removes its file; false when there was none.
    // A snapshot the project does not hold is left alone: its id may be that of a file the
    // loader refused.
    bool DeleteSnapshot(uint32_t id);
    uint32_t GetNextSnapshotId() const { return NextSnapshotId; }
    void ClearSnapshots();
    // The changes no file holds yet, by id: the snapshot, or none for a deleted one. Taken
    // before the snapshots are cleared and put back over what the files then give, so a
    // reload loses none of them.
    using PendingSnapshots = std::map<uint32_t, std::optional<SnapshotEntry>>;
    PendingSnapshots TakePendingSnapshots();
    void RestorePendingSnapshots(PendingSnapshots pending);
    // The recording name and version of the global store, made to differ from the names met
    // while visiting the snapshots once in id order.
    std::string MakeUniqueSnapshotName() const;

    // The project's takes.
    RecordingTable& Recordings() { return Takes; }
    const RecordingTable& Recordings() const { return Takes; }

    Callback<> OnCameraSettingsChanged;
    Callback<> OnOverlaysModified;
    Callback<> OnPlatformSettingsModified;
    Callback<> OnFocusSettingsModified;
    Callback<const CustomFbxProperty&> OnCustomPropertyModified;

private:
    void SetByte(uint8_t& stored, uint8_t value, ProjectSection section);

    const GlobalSettings& Global;
    StoreOwner& Owner;
    ChangeCounters<ProjectSectionCount> Counters;

    PlatformSettings Platforming;
    FocusSettings Focus;
    MasterSequenceSettings MasterSequence;
    CameraSettings Camera{{1, String()}, 1, {1, String()}};
    String OutputColorSpace;
    std::map<uint32_t, SnapshotEntry> Snapshots;
    // The ids of Snapshots in order, made again at the first read after a change.
    mutable std::vector<uint32_t> SnapshotIdOrder;
    mutable bool bSnapshotIdOrderStale = true;
    std::set<uint32_t> ChangedSnapshotIds;
    uint64_t SnapshotChangeCount = 0;
    uint32_t NextSnapshotId = 1;
    SimulcamMediaSettings SimulcamMedia;
    std::map<String, SimulcamActorSettings> SimulcamActors;
    uint8_t ApplicationMode = 0;
    uint8_t ExposureMode = 0;
    uint8_t ProjectTimebase = 0;
    OverlayData Overlays;
    uint8_t OverlaysPendingForCompanion = 0;
    RecordingTable Takes{Global};
};

}
