#include "core/Main.h"

#include <cstring>
#include <string>
#include <utility>

#include "core/Log.h"
#include "core/camera/AnimationStateBuilder.h"
#include "core/settings/RecordingTable.h"
#include "devices/companion/CompanionAppController.h"
#include "devices/webrtc/WebRTCOutputSlot.h"
#include "takes/HlvdInterop.h"
#include "takes/KeyFrameBlockReserve.h"
#include "takes/export/ExportTaskQueue.h"

namespace Tessaly
{

Main& Main::Get()
{
    // Function-local: constructed once even when several threads ask first.
    static Main instance;
    return instance;
}

// Nothing here reaches Main::Get: the members are handed what they need.
Main::Main()
    : GlobalSettingsStore(std::make_unique<GlobalSettings>(*this)),
      ProjectSettingsStore(std::make_unique<ProjectSettings>(*GlobalSettingsStore, *this)),
      SerializerStore(std::make_unique<Serialization>()),
      CameraParamsStore(std::make_unique<CameraParameters>(*GlobalSettingsStore, *ProjectSettingsStore, *this)),
      BindingsStore(std::make_unique<BindingManager>(*GlobalSettingsStore)),
      OscServer(std::make_unique<OSCController>()),
      Shogun(std::make_unique<ViconShogunListener>()),
      VideoWriterStore(std::make_unique<RecordingVideoWriter>()),
      ReviewStore(*GlobalSettingsStore, ProjectSettingsStore->Recordings()),
      Hlvd(&HlvdInterop::Get()),
      Joysticks(*BindingsStore),
      CameraState(*GlobalSettingsStore, *ProjectSettingsStore)
{
    Hlvd->Refresh();
    PrepareKeyFrameBlocks();
    const TakeCorrection correct = [this](uint32_t id, double t, AnimationState& state, const Vector& position,
                                          const Quaternion& rotation, PlatformStart& start) {
        return CorrectTakeAnimationState(static_cast<int32_t>(id), t, state, position, rotation, &start);
    };
    ExportQueue = std::make_unique<ExportTaskQueue>(
        *GlobalSettingsStore, ExportContext{ProjectSettingsStore->Recordings(), CameraState, correct});
}

// The listeners', the tracker's and the companion link's threads stop before anything they
// reach goes; the project store reads the global one, so it goes first.
Main::~Main()
{
    // The image encoders' workers are joined before anything else goes.
    ExportQueue.reset();
    OscServer->Shutdown();
    OscServer.reset();
    Shogun->Shutdown();
    Shogun.reset();
    ActiveTracker.reset();
    CompanionApp.reset();
    // Its children end with the core, not at the process's exit.
    WebRTC::GetWebRTCOutput().Stop();
    // Nothing changes a setting any more: the newest state of both settings files goes to the disk.
    if (SerializerStore->HasAbsoluteProjectFolder())
        SaveSettingsNow(false);
    // A take still running is discarded unsaved.
    ActiveRecording.reset();
    CameraParamsStore.reset();
    ProjectSettingsStore.reset();
    GlobalSettingsStore.reset();
}

namespace
{

// The project name becomes a folder name when the project path is not absolute.
constexpr const char* IllegalProjectNameCharacters = "\\/:*?\"<>|";

}

bool Main::Initialize(const String& projectName, const String& projectPath, const String& binaryFolder,
                      float trackingToWorldUnits)
{
    if (std::strpbrk(projectName.c_str(), IllegalProjectNameCharacters))
    {
        TESSALY_LOG_AS("MAIN_Initialize", Level::Error,
                       std::string("Invalid project name specified. Illegal characters: ")
                           .append(IllegalProjectNameCharacters));
        return false;
    }
    if (ActiveRecording)
    {
        TESSALY_LOG(Level::Error, "Cannot initialize while recording.");
        return false;
    }
    if (GetTrackerConnectionState() != ConnectionState::None)
    {
        TESSALY_LOG(Level::Error, "Cannot initialize while network connected.");
        return false;
    }
    // Queued exports name takes by id, which the next project's takes reuse.
    ExportQueue->AbortAll();
    ProjectPath = projectPath;
    BinaryDirectory = binaryFolder;
    GlobalSettings::SetDefaultTrackingToWorldUnits(trackingToWorldUnits);

    // The previous project's files as the next frames would have written them, what failed tried again.
    ForceSaveAll(false);
    // Another project's snapshots and takes must not survive into this one.
    ProjectSettingsStore->ClearSnapshots();
    ProjectSettingsStore->Recordings().ClearRecordings();
    SerializerStore = std::make_unique<Serialization>(projectName, projectPath, *GlobalSettingsStore,
                                                      GlobalDocumentPeers(), *ProjectSettingsStore, Camera());
    CameraParamsStore->SanitizeCameraSettings();
    SerializerStore->HoldRefusedDocuments(*GlobalSettingsStore, *ProjectSettingsStore);
    Initialized = true;
    return true;
}

bool Main::ResetSettings()
{
    if (ActiveRecording)
    {
        TESSALY_LOG(Level::Error, "Cannot reset settings while recording.");
        return false;
    }
    if (GetTrackerConnectionState() != ConnectionState::None)
    {
        TESSALY_LOG(Level::Error, "Cannot reset settings while network connected.");
        return false;
    }
    ExportQueue->AbortAll();
    // A take stopped since the last update exists only in memory; the reload below reads the files.
    if (SerializerStore->HasAbsoluteProjectFolder())
        SaveChangedTakes();
    // Snapshot and take changes no file holds yet are the operator's work, not settings: they stay.
    ProjectSettings::PendingSnapshots unsaved = ProjectSettingsStore->TakePendingSnapshots();
    RecordingTable::PendingRecordings unsavedTakes = ProjectSettingsStore->Recordings().TakePendingRecordings();
    GlobalSettingsStore->ResetToDefaults();
    ProjectSettingsStore->Reset();
    CameraState.SetZeroToZero();
    CameraParamsStore->SanitizeCameraSettings();
    BindingsStore->Reset();
    // The reset destroyed the snapshots and takes; the files still hold them.
    SerializerStore->LoadSnapshots(*ProjectSettingsStore, *GlobalSettingsStore);
    ProjectSettingsStore->RestorePendingSnapshots(std::move(unsaved));
    SerializerStore->LoadRecordings(ProjectSettingsStore->Recordings(), *GlobalSettingsStore);
    ProjectSettingsStore->Recordings().RestorePendingRecordings(std::move(unsavedTakes));
    return true;
}

void Main::HostUpdate(double time, double delta, int32_t reviewRecordingId, double reviewTime, bool lateUpdate)
{
    if (!Initialized)
    {
        TESSALY_LOG_AS("MAIN_Update", Level::Error, "Call MAIN_Initialize() first!");
        return;
    }
    Update(time, delta, reviewRecordingId, reviewTime);
    if (lateUpdate)
        LateUpdate(delta, Timecode(CurrentTimecode));
}

void Main::Update(double time, double delta, int32_t reviewRecordingId, double reviewTime)
{
    StopAdditiveTakePastItsBase();
    FollowReviewSelection(static_cast<uint32_t>(reviewRecordingId));
    ReviewTime = reviewTime;
    HandleCompanionPackages();
    SendCompanionUiPackages();
    RefreshAdditiveCamera();
    UpdateTracking();
    UpdateJoysticks(delta);
    SaveChanges();
    DropUnusedSmoothedStores();
    LastUpdateTime = time;
}

void Main::WriteLiveCameraState(AnimationState& state)
{
    const CameraTransform camera = CameraState.GetCameraTransform();
    state.Position = camera.Position;
    state.Rotation = camera.Rotation;
    state.ZeroPosition = CameraState.ZeroPosition;
    state.ZeroRotation = CameraState.ZeroRotation;
    WriteLensValues(state, CameraParamsStore->LensValues());
}

void Main::SetCompanionAppTime(double seconds)
{
    CompanionAppTime = seconds;
    CompanionAppTimeChanged = true;
}

bool Main::TakeCompanionAppTimeChange(double& seconds)
{
    seconds = CompanionAppTime;
    const bool changed = CompanionAppTimeChanged;
    CompanionAppTimeChanged = false;
    return changed;
}

void Main::SetPlatformTarget(const PlatformSettings& platform)
{
    if (IsAdditiveActive() || IsAdditiveInPreview())
    {
        TESSALY_LOG_AS("TRACK_SetPlatformTarget", Level::Warning,
                       "Cannot change platform target whilst in Additive Recording mode.");
        return;
    }
    ProjectSettingsStore->SetPlatformSettings(platform);
}

void Main::UpdateTracking()
{
    UpdateActiveTracker();
    // Without fresh samples the next one starts a new movement instead of jumping.
    if (GetTrackerConnectionState() != ConnectionState::Connected)
        CameraState.HasPreviousSample = 0;

    // In location-and-rotation mode the platform transform compares and copies these itself.
    const PlatformSettings& platform = ProjectSettingsStore->GetPlatformSettings();
    if (platform.PlatformMode != PlatformSettings::FollowLocationAndRotation)
    {
        CameraState.PlatformMode = platform.PlatformMode;
        CameraState.PlatformTarget = platform.PlatformTarget;
    }

    const CameraTransform camera = CameraState.GetCameraTransform();
    CameraParamsStore->UpdateFocus(camera.Position, camera.Rotation);
}

void Main::UpdateJoysticks(double delta)
{
    Joysticks.Update();
    BindingsStore->EvaluateFrame(delta, {*GlobalSettingsStore, *ProjectSettingsStore, *CameraParamsStore, CameraState});
}

void Main::ForceSaveAll(bool force)
{
    if (!SerializerStore->HasAbsoluteProjectFolder())
        return;
    SerializerStore->RetryFailedWrites();
    SaveSettingsNow(force);
    SerializerStore->SaveSnapshots(*ProjectSettingsStore, *GlobalSettingsStore, force);
    SerializerStore->SaveRecordings(*ProjectSettingsStore, *GlobalSettingsStore, force);
}

// Only a project folder that is absolute is ever written to.
void Main::SaveChanges()
{
    if (!SerializerStore->HasAbsoluteProjectFolder())
        return;
    SaveChangedTakes();
    if (!ProjectSettingsStore->GetChangedSnapshotIds().empty())
        SerializerStore->SaveSnapshots(*ProjectSettingsStore, *GlobalSettingsStore, false);
    // The settings files are written by the serializer's writer; each callback tells that a state
    // this frame's predecessors handed over is on the disk.
    if (SerializerStore->CollectProjectSettingsWrite(*ProjectSettingsStore))
        Fire(GlobalSettingsStore->OnProjectSettingsChanged);
    SerializerStore->HandOverProjectSettings(*ProjectSettingsStore, Camera());
    if (SerializerStore->CollectGlobalSettingsWrite(*GlobalSettingsStore))
        Fire(GlobalSettingsStore->OnConfigChanged);
    SerializerStore->HandOverGlobalSettings(*GlobalSettingsStore, GlobalDocumentPeers());
}

void Main::SaveSettingsNow(bool force)
{
    SerializerStore->SaveSettingsNow(*GlobalSettingsStore, GlobalDocumentPeers(), *ProjectSettingsStore, Camera(),
                                     force);
}

void Main::SaveChangedTakes()
{
    if (ProjectSettingsStore->Recordings().GetChangedRecordingIds().empty())
        return;
    SerializerStore->SaveRecordings(*ProjectSettingsStore, *GlobalSettingsStore, false);
    ReviewStore.RebuildRecordingIdList();
}

const CameraSettings& Main::EquippedCamera() const
{
    return ProjectSettingsStore->GetCameraSettings();
}

void Main::RebaseAxisLocks(const AxisInputSettings& previous, const AxisInputSettings& next)
{
    CameraState.RebaseAxisLocks(previous, next);
}

std::optional<uint16_t> Main::HighestTakeVersion(const String& recordingName) const
{
    return ProjectSettingsStore->Recordings().HighestVersion(recordingName);
}

}
