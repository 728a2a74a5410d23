#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Tessaly/AnimationState.h"
#include "Tessaly/ImageBuffer.h"
#include "Tessaly/String.h"
#include "Tessaly/TakeRecords.h"
#include "Tessaly/Timecode.h"
#include "core/AdditiveRecordingState.h"
#include "core/Callback.h"
#include "core/FolderFileCount.h"
#include "core/camera/CameraParameters.h"
#include "core/camera/CameraStateTracking.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "core/settings/StoreOwner.h"
#include "devices/bindings/BindingManager.h"
#include "devices/companion/CompanionLinkHost.h"
#include "devices/joysticks/SDLJoystickController.h"
#include "devices/remote/OSCController.h"
#include "devices/remote/ViconShogunListener.h"
#include "devices/trackers/Tracker.h"
#include "persistence/Serialization.h"
#include "takes/AdditiveTake.h"
#include "takes/PlatformCorrection.h"
#include "takes/RecordingVideoWriter.h"
#include "takes/ReviewState.h"
#include "takes/TakeFiles.h"
#include "takes/TakePreRoll.h"

namespace Tessaly
{

class CompanionAppController;
class ExportTaskQueue;
class HlvdInterop;
class Recording;
class RecordingTable;

// Playback direction requested for review.
enum class PlaybackDirection : uint8_t
{
    Forward = 0,
    Backwards = 1,
    Paused = 2,
};

// The root object of the core: one per process, constructed on the first Get and
// reached by every export under the core lock. It owns the settings stores and the
// project's file store, is bound to a project by Initialize and advanced twice per
// frame by Update and LateUpdate.
class Main final : public StoreOwner, public CompanionLinkHost
{
public:
    static Main& Get();

    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;
    ~Main() override;

    // Binds the core to a project and loads its settings; a later call loads again. Refused for
    // a project name that cannot be a folder name, while a take runs and while a tracker is connected.
    bool Initialize(const String& projectName, const String& projectPath, const String& binaryFolder,
                    float trackingToWorldUnits);
    bool IsInitialized() const { return Initialized; }
    // Every setting back to its default; refused while a take runs and while a tracker is connected.
    bool ResetSettings();

    // The host's frame: refused with a line before Initialize; with the late flag the second
    // half runs at once, with the previous frame's timecode.
    void HostUpdate(double time, double delta, int32_t reviewRecordingId, double reviewTime, bool lateUpdate);
    // Writes both settings documents, the snapshots and the takes: what changed, or everything when forced;
    // returns once the settings files hold the newest state. The
    // last save of a session also tries again whatever failed before. Nothing without an
    // absolute project folder.
    void ForceSaveAll(bool force);
    void Update(double time, double delta, int32_t reviewRecordingId, double reviewTime);
    void LateUpdate(double delta, const Timecode& timecode);

    String GetBinaryDirectory() const { return BinaryDirectory; }

    // Every field but Name and SceneLocation from the live camera and the stores.
    void CaptureSnapshotData(SnapshotData& snapshot);
    // Moves the live camera to where the snapshot was taken.
    void GotoSnapshot(const SnapshotData& snapshot);
    // Puts the snapshot's sequence, focus, selection, lens values and axis locks back; snapshot is
    // the caller's copy, whose selection ends up naming the output format used.
    void RestoreSnapshot(SnapshotData& snapshot, bool& lensFound, bool& cameraFound);
    // Saves the changed snapshots, then loads them all again from their files; changes whose
    // file could not be written are kept over what the files give.
    void ReloadSnapshots();

    GlobalSettings& Global() { return *GlobalSettingsStore; }
    ProjectSettings& Project() { return *ProjectSettingsStore; }
    Serialization& Serializer() { return *SerializerStore; }
    CameraParameters& CameraParams() { return *CameraParamsStore; }
    // The live camera's transform, zero transform and lens values; what needs a missing format
    // or lens keeps the state's value.
    void WriteLiveCameraState(AnimationState& state);
    // The camera objects the project settings document also holds.
    LiveCamera Camera() { return {*CameraParamsStore, CameraState}; }
    // The joystick bindings, and the registry every joystick source delivers to.
    BindingManager& Bindings() { return *BindingsStore; }
    // What the per-user settings document holds besides the global store.
    GlobalPeers GlobalDocumentPeers() { return {*BindingsStore, ProjectSettingsStore->GetCameraSettings()}; }
    // The remote-control servers, started on a port with the per-user bind address and senders.
    bool StartOSCServer(int32_t port);
    bool StartViconShogunListener(int32_t port);
    OSCController& Osc() { return *OscServer; }
    ViconShogunListener& ShogunListener() { return *Shogun; }
    // Reached by the render thread without the core lock: the writer has its own.
    RecordingVideoWriter& VideoWriter() { return *VideoWriterStore; }
    // The link to the collaboration product; looked for when Main is first built.
    HlvdInterop& ShotTracking() { return *Hlvd; }
    // The export tasks the runtime module advances; dropped when the takes are read anew.
    ExportTaskQueue& Exports() { return *ExportQueue; }

    // Starts the tracker of the configured mode; true when one runs afterwards.
    bool StartTracker();
    void ShutdownTracker();
    // The running tracker, or null after logging that there is none.
    Tracker* GetTracker();
    // The running tracker's samples reach the camera now, not only with the next frame.
    void UpdateActiveTracker();
    ConnectionState GetTrackerConnectionState() const;
    // Refused while a tracker is connected.
    bool SetTrackerSettings(const TrackerSettings& settings);
    // Refused while an additive take is armed or previewed.
    void SetPlatformTarget(const PlatformSettings& platform);
    // The trackers the tracker service lists, while the Vive tracker runs; with another tracker
    // (or none) each says so, but the count, which is just not there.
    bool GetViveTrackerCount(uint16_t& count);
    // With the Vive tracker, id becomes the listed id or "NULL"; without it, id is left alone.
    bool GetViveTrackerID(uint16_t index, String& id);
    bool GetActiveViveTrackerIndex(uint16_t& index);
    bool SetActiveViveTrackerIndex(uint16_t index);
    // A pose pushed by the host; false unless the running tracker is of that kind.
    bool UpdateCustomTracker(const Vector& position, const Rotator& rotation, double seconds);
    bool UpdateLiveLinkTracker(const Vector& position, const Rotator& rotation, double seconds,
                               const Timecode& timecode);

    // The companion-app server: started once, with the per-user settings of that moment.
    bool StartCompanionAppController();
    void ShutdownCompanionAppController();
    // The running controller, or null after logging that there is none.
    CompanionAppController* GetCompanionAppController();
    // 0 no server, 1 no client, 2 at least one client.
    uint8_t GetCompanionAppConnectionState() const;
    // Stores the settings; a running server takes the new mode at once.
    void SetCompanionAppSettings(const CompanionAppSettings& settings);
    // The viewport as a JPEG image to every tablet; false, without encoding, while none is connected.
    bool SendViewportImageBuffer(const ImageBuffer& image);
    // The review playback state, and whether the companion app has yet to be told of its change.
    bool TakePlaybackStateChange(uint8_t& state);
    // Whether the additive switches changed since the companion app was last told.
    bool TakeAdditiveChangeForCompanion() { return std::exchange(AdditiveState.ChangedForCompanion, false); }

    bool IsHudInteractionDisabled() const override { return HudInteractionDisabled; }
    uint8_t GetPlatformId() const override { return PlatformID; }
    int32_t GetConfiguredStreamMode() const override;
    void OnCompanionClientConnected() override;
    void OnCompanionClientsLost() override;
    // Takes. A start while a take pre-rolls cancels it; over a reviewed take the start arms an
    // additive take. Every refusal comes before anything is armed.
    bool StartRecording();
    // The stored take's id; 0 when nothing was recording, or the take could not be stored.
    uint32_t StopRecording();
    // A pre-rolling take is discarded: never stored, saved or announced.
    void AbortPreRoll();
    // False without a pre-rolling take; seconds left written while its pre-roll length is above 0.
    bool GetPreRollTimeLeft(float& secondsLeft) const;
    double GetRecordingTime() const;
    // The length the companion app shows for the running take: the same take time.
    double GetActiveRecordingDuration() const { return GetRecordingTime(); }
    // The take being pre-rolled or recorded; null when none.
    const Recording* ActiveTake() const { return ActiveRecording.get(); }
    // The running take's own settings, else the ones the next take is made with.
    RecordingSettings GetCurrentRecordingSettings() const;
    // Refused while recording.
    bool SetRecordingSettings(const RecordingSettings& settings, bool renumberVersion);
    bool SetMasterSequenceSettings(const MasterSequenceSettings& settings);

    RecordingTable& Takes();
    const RecordingTable& Takes() const;
    // The take with that id; null for none. The C API hands ids over as int32: one read as negative
    // is an id above 2147483647, so only 0 means no take.
    Recording* FindTake(int32_t recordingId) const;
    // Keeps at most 16 levels, then writes the take. The take-changing calls here answer false when
    // the take could not be written: it stays changed, and a later save writes it.
    bool SetTakeLevels(int32_t recordingId, const RecordingLevels& levels);
    // Appended to the take's metadata, whose file is written at once.
    bool AddTakeMetadata(int32_t recordingId, const CustomMetadata& entry);
    bool AddTakeMetadata(int32_t recordingId, const VectorCustomMetadata& entry);
    bool GetTakeMetadata(int32_t recordingId, CustomMetadata& entry) const;
    bool GetTakeMetadata(int32_t recordingId, VectorCustomMetadata& entry) const;
    // Pending take files written, then every take read again.
    void ReloadTakes();
    // The checkpoint and the scenes open now replace the take's shot tracking; the take is written.
    bool AttachCheckpoint(int32_t recordingId, const ShotTrackingCheckpoint& checkpoint);
    void ClearCheckpoint(int32_t recordingId);
    // The host's order of the take list: the review list, and the companion app's list.
    void SetTakeOrder(const std::vector<uint32_t>& recordingIds);
    const std::vector<uint32_t>& GetTakeOrder() const { return ReviewStore.GetRecordingIds(); }
    // Tells the collaboration product the take's level-sequence export finished; nothing for an
    // id that names no take.
    void BroadcastFinishedExport(int32_t recordingId, uint64_t value);
    // The review id and whether the companion app asked for it since the last call.
    bool TakeCompanionReviewRequest(int32_t& recordingId);
    // The companion app's review choice, 0 to leave review; it wins over the host's until taken.
    void SetRecordingFromCompanion(int32_t recordingId);

    // Reviewing takes: which take is in review and what is tried on it.
    ReviewState& Review() { return ReviewStore; }
    // The reviewed take at t; while an additive take is armed over it, or previewed, blended with
    // the live camera channel by channel.
    bool GetReviewState(AnimationState& out, double& sampleTime, double t);
    // A take at t; while additive, its lens channels follow the additive rules.
    bool GetTakeAnimationState(int32_t recordingId, AnimationState& out, double& sampleTime, double t);
    // The state a take gave at t, re-targeted to its platform target now at the position and
    // rotation, from the reader's own platform start (the review's when none is given). False
    // for an id that names no take and for a transform that is not finite.
    bool CorrectTakeAnimationState(int32_t recordingId, double t, AnimationState& state, const Vector& platformPosition,
                                   const Quaternion& platformRotation, PlatformStart* start = nullptr);
    // In memory only: no save of the take writes it.
    void ForceReviewFocalLength(double focalLength);
    // The take's files go at the next update; a review of it stays, and finds no take.
    bool DeleteTake(int32_t recordingId);
    // The number of takes; when the folder's take files no longer match them and nothing waits to be
    // written, the takes are read again, which the next call counts.
    uint32_t CountTakes();
    // Fires OnCustomPropertyModified unless the host made the change.
    bool UpdateCustomPropertyValue(Recording& take, const CustomFbxProperty& property, ChangeSource source);

    // Additive recording over the reviewed take.
    const AdditiveRecordingState& Additive() const { return AdditiveState; }
    void SetAdditiveInPreview(bool on, ChangeSource source);
    // The platform settings in force: the base take's while an additive take is armed or
    // previewed, which the project then takes over.
    PlatformSettings GetPlatformTarget();

    uint8_t PlatformID = 0;
    Timecode CurrentTimecode;
    // A time the companion app asks the host to jump to; each request is taken once.
    void SetCompanionAppTime(double seconds);
    bool TakeCompanionAppTimeChange(double& seconds);
    uint32_t LastRecordingID = 0;
    Callback<> OnRecordingStart;
    Callback<> OnRecordingStartPreRoll;
    Callback<uint32_t> OnRecordingStop;
    double LastUpdateTime = 0.0;
    uint32_t ReviewRecordingID = 0;
    double ReviewTime = 0.0;
    // While set, the companion app's review choice wins over the host's.
    bool ReviewIDFromCompanionPending = false;
    // Set by the host while an engine multi-user client records.
    bool EngineClientRecording = false;
    // Once set, the companion app's lens and selection packages are ignored for good.
    bool HudInteractionDisabled = false;
    PlaybackDirection PlaybackState = PlaybackDirection::Paused;
    bool PlaybackStateChangedForEngine = false;
    bool PlaybackStateChangedForCompanion = false;
    // The companion link sends the take list, and the take in review, again.
    bool TakeListChangedForCompanion = false;
    bool SelectedRecordingChangedForCompanion = false;

    bool IsRecording() const override;
    const CameraSettings& EquippedCamera() const override;
    void RebaseAxisLocks(const AxisInputSettings& previous, const AxisInputSettings& next) override;
    bool IsAdditiveInPreview() const override;
    bool IsAdditiveActive() const override;
    void ApplyAdditiveChannelChange(AdditiveChannel channel) override;
    void MarkAdditiveSettingsForCompanion() override;
    void SetRecordingTakeFocusMethod(uint8_t focusMethod) override;
    std::optional<uint16_t> HighestTakeVersion(const String& recordingName) const override;

private:
    Main();

    void UpdateTracking();
    // The additive take's base grew shorter than the take, or the reviewed take changed.
    void StopAdditiveTakePastItsBase();
    void FollowReviewSelection(uint32_t review);
    // Every take that no review, additive take or export reads any more gives up its smoothed
    // store, once what reads them has changed.
    void DropUnusedSmoothedStores();
    float PreRollLength() const;
    void ArmAdditive(const Recording& base);
    void DisarmAdditive();
    void RequestPlayback(PlaybackDirection direction);
    // The pre-roll ended or there was none: the take records from this frame on.
    void BeginRecordingFrames();
    void AppendCameraKeyFrame();
    void AnnounceStoppedTake(const String& takeName);
    void HandOverTrackerSample(const TrackerPose& sample);
    const Recording* ReviewedTake() const;
    const Recording* AdditiveBase() const;
    AdditiveBlend AdditiveBlendOf() const;
    void RefreshAdditiveCamera();
    void ApplyAdditiveChannel(const Recording& base, AdditiveChannel channel);
    void ApplyAdditiveLocation(const Recording& base, const AnimationState& start);
    void ApplyAdditiveRotation(const Recording& base, const AnimationState& start);
    // The take at t with the live camera placed on the zero transform per the additive rotation rule.
    AnimationState ApplyAdditiveChannels(const Recording& base, double t, const Vector& zeroPosition,
                                         const Quaternion& zeroRotation) const;
    // The live camera as the additive preview shows it.
    AnimationState ComputeReviewAnimationState() const;
    // Writes the take and its metadata file at once. A take that could not be written stays
    // changed, so a later save writes it; false with a line naming the caller.
    bool SaveTake(const Recording& take, const char* caller);
    // SDL input first, then the bindings, unless a capture is taking the input.
    void UpdateJoysticks(double delta);
    bool UpdatePushedTracker(TrackerType type, const Vector& position, const Rotator& rotation, double seconds,
                             const Timecode& timecode);
    // Every sample the active tracker reported, in order, to camera state tracking.
    void HandOverTrackerSamples();
    void SaveChanges();
    void SaveChangedTakes();
    // Both settings files as the stores hold them now (everything when forced); returns once on the disk.
    void SaveSettingsNow(bool force);
    void HandleCompanionPackages();
    // While a tablet is connected; the first time with everything.
    void SendCompanionUiPackages();

    std::unique_ptr<GlobalSettings> GlobalSettingsStore;
    std::unique_ptr<ProjectSettings> ProjectSettingsStore;
    std::unique_ptr<Serialization> SerializerStore;
    std::unique_ptr<CameraParameters> CameraParamsStore;
    std::unique_ptr<BindingManager> BindingsStore;
    std::unique_ptr<Tracker> ActiveTracker;
    std::unique_ptr<CompanionAppController> CompanionApp;
    std::unique_ptr<OSCController> OscServer;
    std::unique_ptr<ViconShogunListener> Shogun;
    AdditiveRecordingState AdditiveState;
    std::unique_ptr<Recording> ActiveRecording;
    TakePreRoll PreRoll;
    // A take started between frames records its first frame in the frame whose timecode the
    // next late update brings; that timecode becomes the take's starting one.
    bool StartingTimecodePending = false;
    // Set once by the constructor and never replaced, so the render thread may reach it.
    const std::unique_ptr<RecordingVideoWriter> VideoWriterStore;
    ReviewState ReviewStore;
    // The take files on disk, which the take count compares with the takes held.
    FolderFileCount TakeFileCount{TakeFiles::Folder, ".rec"};
    // What read the takes' smoothed stores when the unused ones were last given up.
    struct SmoothedStoreReaders
    {
        uint32_t Review = 0;
        uint32_t HostReview = 0;
        uint32_t AdditiveBase = 0;
        uint64_t ExportTaskChanges = 0;
        bool operator==(const SmoothedStoreReaders&) const = default;
    };
    SmoothedStoreReaders LastSmoothedStoreReaders;
    bool Initialized = false;
    String ProjectPath;
    String BinaryDirectory;
    double CompanionAppTime = 0.0;
    // A tablet has had its greeting from the running server: its first state may follow.
    bool CompanionClientGreeted = false;
    bool CompanionAppTimeChanged = false;
    HlvdInterop* Hlvd = nullptr;
    std::unique_ptr<ExportTaskQueue> ExportQueue;

public:
    // The local machine's joysticks, delivering to the bindings.
    SDLJoystickController Joysticks;
    // The live camera's zero transform, tracked pose, offsets and platform state.
    CameraStateTracking CameraState;
};

}
