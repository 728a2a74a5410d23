#pragma once

#include <cstdint>
#include <memory>

#include "Tessaly/AnimationState.h"
#include "Tessaly/String.h"
#include "Tessaly/Timecode.h"
#include "core/Callback.h"
#include "core/camera/CameraParameters.h"
#include "core/camera/CameraStateTracking.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "core/settings/StoreOwner.h"
#include "devices/bindings/BindingManager.h"
#include "devices/joysticks/SDLJoystickController.h"
#include "devices/trackers/Tracker.h"
#include "persistence/Serialization.h"
#include "takes/RecordingVideoWriter.h"

namespace Tessaly
{

class HlvdInterop;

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
class Main final : public StoreOwner
{
public:
    static Main& Get();

    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;
    ~Main() override;

    // Binds the core to a project and loads its settings; a later call loads again. Refused for
    // a project name that cannot be a folder name, and while a tracker is connected.
    bool Initialize(const String& projectName, const String& projectPath, const String& binaryFolder,
                    float trackingToWorldUnits);
    bool IsInitialized() const { return Initialized; }
    // Every setting back to its default; refused while a tracker is connected.
    bool ResetSettings();

    // The host's frame: refused with a line before Initialize; with the late flag the second
    // half runs at once, with the previous frame's timecode.
    void HostUpdate(double time, double delta, int32_t reviewRecordingId, double reviewTime, bool lateUpdate);
    // Writes both settings documents and the takes: what changed, or everything when forced. The
    // last save of a session also tries again whatever failed before. Nothing without an
    // absolute project folder.
    void ForceSaveAll(bool force);
    void Update(double time, double delta, int32_t reviewRecordingId, double reviewTime);
    void LateUpdate(double delta, const Timecode& timecode);

    String GetBinaryDirectory() const { return BinaryDirectory; }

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
    // Reached by the render thread without the core lock: the writer has its own.
    RecordingVideoWriter& VideoWriter() { return *VideoWriterStore; }
    // The link to the collaboration product; looked for when Main is first built.
    HlvdInterop& ShotTracking() { return *Hlvd; }

    // Starts the tracker of the configured mode; true when one runs afterwards.
    bool StartTracker();
    void ShutdownTracker();
    // The running tracker, or null after logging that there is none.
    Tracker* GetTracker();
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
    // SDL input first, then the bindings, unless a capture is taking the input.
    void UpdateJoysticks(double delta);
    bool UpdatePushedTracker(TrackerType type, const Vector& position, const Rotator& rotation, double seconds,
                             const Timecode& timecode);
    // Every sample the active tracker reported, in order, to camera state tracking.
    void HandOverTrackerSamples();
    void SaveChanges();

    std::unique_ptr<GlobalSettings> GlobalSettingsStore;
    std::unique_ptr<ProjectSettings> ProjectSettingsStore;
    std::unique_ptr<Serialization> SerializerStore;
    std::unique_ptr<CameraParameters> CameraParamsStore;
    std::unique_ptr<BindingManager> BindingsStore;
    std::unique_ptr<Tracker> ActiveTracker;
    // Set once by the constructor and never replaced, so the render thread may reach it.
    const std::unique_ptr<RecordingVideoWriter> VideoWriterStore;
    bool Initialized = false;
    String ProjectPath;
    String BinaryDirectory;
    double CompanionAppTime = 0.0;
    bool CompanionAppTimeChanged = false;
    HlvdInterop* Hlvd = nullptr;

public:
    // The local machine's joysticks, delivering to the bindings.
    SDLJoystickController Joysticks;
    // The live camera's zero transform, tracked pose, offsets and platform state.
    CameraStateTracking CameraState;
};

}
