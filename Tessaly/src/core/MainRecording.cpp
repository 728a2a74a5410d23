/*
 * Takes a recording from its start, through an optional pre-roll, to a stored take. StartRecording
 * checks its conditions, arms an additive take when a reviewed take serves as base, and creates
 * ActiveRecording; LateUpdate then runs the pre-roll down and appends a camera key frame per call,
 * while tracker samples arrive through HandOverTrackerSample. StopRecording completes the take
 * from its base, hands it to the take store, finishes the video and announces the stop.
 * ActiveRecording, PreRoll and AdditiveState together tell which phase is running, so they have to
 * be set and cleared in step.
 */
#include "core/Main.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "core/Log.h"
#include "core/camera/AnimationStateBuilder.h"
#include "core/settings/RecordingTable.h"
#include "takes/AdditiveTake.h"
#include "takes/HalvardShotTracking.h"
#include "takes/HlvdInterop.h"
#include "takes/Recording.h"
#include "takes/RecordingVideoWriter.h"
#include "takes/TakeFiles.h"

namespace Tessaly
{

namespace
{

// The take's video holds one picture a frame of the take, at the take's own rate in its lowest
// terms (a time base counts at most MaximumFrameRate ticks a second); a rate the writer cannot
// hold falls back to the video settings' whole rate.
std::pair<int32_t, int32_t> TakeVideoFrameRate(const Recording& take, int32_t settingsRate)
{
    // A zero on either side has no usable rate and would also break the division below. A valid
    // rate is reduced first: 48000/2000 has the divisor 2000 and becomes 24/1, which can fit where
    // the unreduced pair would not.
    if (take.FrameRate.Numerator == 0 || take.FrameRate.Denominator == 0)
        return {settingsRate, 1};
    const uint64_t divisor = std::gcd(take.FrameRate.Numerator, take.FrameRate.Denominator);
    const uint64_t numerator = take.FrameRate.Numerator / divisor;
    const uint64_t denominator = take.FrameRate.Denominator / divisor;
    constexpr uint64_t most = RecordingVideoWriter::MaximumFrameRate;
    if (numerator > most || denominator > most)
        return {settingsRate, 1};
    return {static_cast<int32_t>(numerator), static_cast<int32_t>(denominator)};
}

// A take may start until one frame before the master sequence's last frame.
bool IsWithinLastFrame(const MasterSequenceSettings& masterSequence, const FrameRatePreset& preset, double time)
{
    // An end time of -1.0 stands for no known end, so nothing is refused then.
    if (masterSequence.bHasMasterSequence == 0 || masterSequence.MasterSequenceEndTime == -1.0)
        return false;
    const double rate = static_cast<double>(preset.Numerator) / static_cast<double>(preset.Denominator);
    // At 24 frames a second and an end of 10.03 s, the floor of 240.72 is 240 and the limit is
    // frame 239. A time of 9.95 s is frame 238.8 and may start; 9.96 s is frame 239.04 and may
    // not.
    const double lastStartFrame = std::floor(rate * masterSequence.MasterSequenceEndTime) - 1.0;
    return rate * time >= lastStartFrame;
}

}

// Ends a take once it holds more frames than the reviewed take. An equal count goes on, so a base
// of 100 frames stops the new take at its 101st.
void Main::StopAdditiveTakePastItsBase()
{
    if (ReviewRecordingID == 0 || !ActiveRecording)
        return;
    const Recording* reviewed = Takes().GetRecording(ReviewRecordingID);
    if (reviewed && ActiveRecording->GetNumFrames() > reviewed->GetNumFrames())
        StopRecording();
}

// Loads or unloads the shot tracking checkpoint on a change of selection only, which it detects by
// comparing against the stored ReviewRecordingID. The stored ID must therefore be updated last.
void Main::FollowReviewSelection(uint32_t review)
{
    if (review != 0 && review != ReviewRecordingID)
    {
        if (const Recording* take = Takes().GetRecording(review))
        {
            if (!Hlvd->IsInstalled())
                Hlvd->Refresh();
            if (Hlvd->IsInstalled() && Hlvd->LoadCheckpoint)
                Hlvd->LoadCheckpoint(&take->ShotTracking.Checkpoint);
        }
        else
            TESSALY_LOG_AS("Update", Level::Warning,
                           "Recording ID " + std::to_string(review) + " does not correspond to any recording!");
    }
    else if (review == 0 && ReviewRecordingID != 0 && Hlvd->IsInstalled() && Hlvd->UnloadLoadedCheckpoint)
        Hlvd->UnloadLoadedCheckpoint();
    // While a companion's choice is pending, the stored ID is left alone and this selection does
    // not overwrite it.
    if (!ReviewIDFromCompanionPending)
        ReviewRecordingID = review;
}

// A pre-roll does not count as recording, so settings guarded by this check can still be changed
// during one. A recording Multi-User client does count, even with no take here.
bool Main::IsRecording() const
{
    return EngineClientRecording || (ActiveRecording && !PreRoll.IsRolling());
}

// The additive length wins only while an additive take is armed and its value is above zero. With
// an additive length of 0 and a take length of 3, the result is 3 seconds. Arming must come before
// the pre-roll starts, or the wrong length would be used.
float Main::PreRollLength() const
{
    const float additive = GlobalSettingsStore->GetAdditiveRecordingSettings().PreRollSeconds;
    if (AdditiveState.Active && additive > 0.0f)
        return additive;
    return ActiveRecording ? ActiveRecording->Settings.PreRollSeconds : 0.0f;
}

bool Main::GetPreRollTimeLeft(float& secondsLeft) const
{
    // With no take the right side is not evaluated, and secondsLeft keeps the caller's value.
    return ActiveRecording && PreRoll.GetTimeLeft(PreRollLength(), secondsLeft);
}

double Main::GetRecordingTime() const
{
    return ActiveRecording ? ActiveRecording->GetDuration() : 0.0;
}

RecordingSettings Main::GetCurrentRecordingSettings() const
{
    // During a take, pre-roll included, callers see the settings the take was started with rather
    // than the stored ones.
    return ActiveRecording ? ActiveRecording->Settings : GlobalSettingsStore->GetRecordingSettings();
}

bool Main::SetRecordingSettings(const RecordingSettings& settings, bool renumberVersion)
{
    if (IsRecording())
    {
        TESSALY_LOG(Level::Warning, "Cannot change Recording settings while recording...");
        return false;
    }
    return GlobalSettingsStore->SetRecordingSettings(settings, renumberVersion);
}

bool Main::SetMasterSequenceSettings(const MasterSequenceSettings& settings)
{
    if (IsRecording())
    {
        TESSALY_LOG(Level::Warning, "Cannot change Mastersequence while recording...");
        return false;
    }
    ProjectSettingsStore->SetMasterSequenceSettings(settings);
    return true;
}

// Starts a take and returns true when it records or pre-rolls. Called again during a pre-roll it
// cancels that pre-roll and returns false, so one trigger can serve for both.
bool Main::StartRecording()
{
    if (EngineClientRecording)
    {
        TESSALY_LOG(Level::Warning, "Cannot start recording because an Unreal Multi-User client is recording!");
        return false;
    }
    // Every refusal comes before an additive take is armed, so none leaves it armed.
    if (ActiveRecording)
    {
        if (PreRoll.IsRolling())
            AbortPreRoll();
        else
            TESSALY_LOG(Level::Warning, "Cannot start another recording while recording");
        return false;
    }
    const GlobalSettings& global = *GlobalSettingsStore;
    const CameraSettings& selection = ProjectSettingsStore->GetCameraSettings();
    const LensProfile* lens = global.GetLensProfile(selection.LensProfile);
    const OutputFormat* format = global.GetOutputFormat(selection.OutputFormat);
    const CameraProfile* camera = global.GetCameraProfile(selection.CameraProfile);
    const FrameRatePreset* preset = global.GetFrameRatePreset(global.GetRecordingSettings().FrameRatePreset);
    if (!lens || !format || !camera || !preset)
    {
        TESSALY_LOG(Level::Warning, "Recordings can only be started with a valid Lens, Format and Frame Rate.");
        return false;
    }
    // The reviewed take becomes the additive base. An ID that matches no take leaves base null,
    // and an ordinary take starts instead.
    const Recording* base = ReviewRecordingID != 0 ? Takes().GetRecording(ReviewRecordingID) : nullptr;
    // An additive take skips the end-of-sequence check, and so does a setup synchronised with Take
    // Recorder.
    if (!base && IsWithinLastFrame(ProjectSettingsStore->GetMasterSequenceSettings(), *preset, LastUpdateTime) &&
        global.GetHUDSettings().SyncWithTakeRecorder == 0)
    {
        TESSALY_LOG(Level::Warning, "Cannot start recording whilst one frame from end.");
        return false;
    }

    TakeStart start;
    start.PlatformInverseRotation = CameraState.PlatformRotationOffset;
    start.InitialTimecode = CurrentTimecode;
    start.Exposure = {CameraParamsStore->GetShutterAngle(), CameraParamsStore->GetISO(),
                      CameraParamsStore->GetNDFilterStrength()};
    EnterRecording(*Hlvd, start.ShotTracking);
    if (base)
    {
        // Arming comes before the Recording is built and before PreRollLength is asked, since the
        // length depends on AdditiveState.Active.
        ArmAdditive(*base);
        FillAdditiveTakeStart(*base, Takes(), start);
    }
    else
    {
        // An ordinary take copies the selected profiles and settings by value, so changing the
        // selection later does not alter a take already running.
        start.Platform = ProjectSettingsStore->GetPlatformSettings();
        start.Settings = global.GetRecordingSettings();
        start.MasterSequence = ProjectSettingsStore->GetMasterSequenceSettings();
        start.Lens = *lens;
        start.Camera = *camera;
        start.OutputFormat = *format;
        start.FrameRate = *preset;
        start.FocusMethod = ProjectSettingsStore->GetFocusSettings().FocusMethod;
    }
    ActiveRecording = std::make_unique<Recording>(start);
    PreRoll.Start(PreRollLength());
    // Without a pre-roll the take starts now, but the timecode at hand is from the last
    // LateUpdate; the next one replaces it. With a pre-roll, LateUpdate sets the timecode when the
    // pre-roll ends.
    StartingTimecodePending = !PreRoll.IsRolling();
    if (PreRoll.IsRolling())
    {
        Fire(OnRecordingStartPreRoll);
        return true;
    }
    // This is the key frame at the take's starting time; LateUpdate adds the following ones after
    // moving the clock on.
    AppendCameraKeyFrame();
    // A tracker that is already connected gives its present pose at once, so the take need not
    // wait for the next sample to have a tracking frame. Vicon trackers are left out of this.
    if (ActiveTracker && ActiveTracker->GetConnectionState() == ConnectionState::Connected &&
        ActiveTracker->GetTrackerType() != TrackerType::Vicon)
    {
        HandOverTrackerSample(ActiveTracker->Pose);
        // A pose never reported has no time on the tracker's clock to step on from.
        if (!ActiveTracker->HasReportedPose())
            ActiveRecording->RestartTrackingClock();
    }
    BeginRecordingFrames();
    return true;
}

// Fixes the reference that later live changes are measured against. State is computed with the
// rotation offsets of the base take's first frame, while the offsets stored beside it are the live
// ones. With nothing moved since, the live state computed from that first frame equals the
// reference and the change is zero.
void Main::ArmAdditive(const Recording& base)
{
    const CameraKeyFrameV2 first = base.GetTickKeyFrameAtTime(0.0);
    const TrackingSettings& tracking = GlobalSettingsStore->GetTrackingSettings();
    AdditiveState.BaseState = {};
    AdditiveState.BaseState.State =
        ComputeAnimationState(CameraState,
                              {CameraState.ZeroPosition, CameraState.ZeroRotation,
                               ExchangeYawAndPitch(first.GlobalRotationOffset),
                               ExchangeYawAndPitch(first.LocalRotationOffset), tracking.UpOrientation,
                               tracking.ComfortTilt},
                              CameraParamsStore->LensValues());
    AdditiveState.BaseState.AxisOffset = CameraState.AxisOffset;
    AdditiveState.BaseState.GlobalRotationOffset = CameraState.GlobalRotationOffset;
    AdditiveState.BaseState.LocalRotationOffset = CameraState.LocalRotationOffset;
    AdditiveState.BaseState.ComfortTilt = tracking.ComfortTilt;
    AdditiveState.BaseState.UpOrientation = tracking.UpOrientation;
    AdditiveState.BaseRecordingId = base.ID;
    AdditiveState.Active = true;
    AdditiveState.InPreview = false;
    // The tracked pose is not taken here: HandOverTrackerSample stores the next accepted sample as
    // the reference and sets this flag.
    AdditiveState.BasePoseCaptured = false;
    // With no additive pre-roll the base starts playing at once; otherwise LateUpdate requests
    // playback when the pre-roll ends. The negated test also treats NaN as no pre-roll, as
    // PreRollLength does.
    if (!(GlobalSettingsStore->GetAdditiveRecordingSettings().PreRollSeconds > 0.0f))
        RequestPlayback(PlaybackDirection::Forward);
    RefreshAdditiveCamera();
}

// Pauses playback and clears the additive state. The early return keeps the stop of an ordinary
// take from pausing anything.
void Main::DisarmAdditive()
{
    if (!AdditiveState.Active)
        return;
    RequestPlayback(PlaybackDirection::Paused);
    AdditiveState.Disarm();
    RefreshAdditiveCamera();
}

void Main::RequestPlayback(PlaybackDirection direction)
{
    PlaybackState = direction;
    PlaybackStateChangedForEngine = true;
}

// Marks the point where frames begin to count, reached directly from StartRecording or from
// LateUpdate after a pre-roll. The video writer is armed before OnRecordingStart fires, so
// listeners find it ready.
void Main::BeginRecordingFrames()
{
    const VideoRecordingSettings& video = GlobalSettingsStore->GetVideoRecordingSettings();
    // A relative or missing project folder means no video is written, but the take itself still
    // records.
    if (video.Type != 0 && SerializerStore->HasAbsoluteProjectFolder())
    {
        const auto [numerator, denominator] = TakeVideoFrameRate(*ActiveRecording, video.FrameRate);
        VideoWriterStore->Arm(
            {SerializerStore->Folders().ProjectFolder / TakeFiles::Folder, video.Format, numerator, denominator});
    }
    Fire(OnRecordingStart);
    TESSALY_LOG(Level::Info, "Started recording.");
}

void Main::AbortPreRoll()
{
    if (!ActiveRecording || !PreRoll.IsRolling())
        return;
    // No frame reached a video: the writer is armed only once a take records.
    PreRoll.Clear();
    ActiveRecording.reset();
    DisarmAdditive();
}

// Returns the stored take's ID, or 0 when there was no take to stop or it could not be stored.
uint32_t Main::StopRecording()
{
    if (EngineClientRecording)
        return 0;
    if (!ActiveRecording)
    {
        TESSALY_LOG(Level::Warning, "Not recording.");
        return 0;
    }
    Recording& take = *ActiveRecording;
    // A base deleted in the meantime is not found, and the take is then stored with just its own
    // frames.
    if (AdditiveState.Active)
        if (const Recording* base = Takes().GetRecording(AdditiveState.BaseRecordingId))
        {
            const AdditiveRecordingSettings& settings = GlobalSettingsStore->GetAdditiveRecordingSettings();
            // A take that recorded no tracking samples receives those of the base. This has to
            // precede AppendFramesAfter, which adds frames and could make the list look filled.
            if (take.Raw() && take.Raw()->TrackingKeyFrames.empty())
                take.CopyTrackingFrom(*base);
            take.AppendFramesAfter(*base, settings);
            // Also when the take outran its base and nothing was appended.
            take.LastTime = base->LastTime;
            SetAdditivePlatformFlags(take, settings);
        }
    take.Stop(ProjectSettingsStore->GetExposureMode());
    PreRoll.Clear();
    // Moving the pointer out empties ActiveRecording, so IsRecording no longer reports this take
    // when the stop listeners run. The take reference still points at the same object, as only
    // ownership moves.
    std::unique_ptr<Recording> stored = std::move(ActiveRecording);
    if (!Takes().AddRecording(stored))
    {
        // The take cannot be kept: it goes with its video, and the stop reports the failure.
        TESSALY_LOG(Level::Error, "The take could not be added to the project; it is discarded.");
        VideoWriterStore->Discard();
        DisarmAdditive();
        return 0;
    }
    LastRecordingID = take.ID;
    // The writer was armed only if video was on when the frames began, so this asks the writer
    // rather than the current settings.
    if (VideoWriterStore->IsArmed())
        VideoWriterStore->FinishAndMove(TakeFiles::FileStem(take));
    const String takeName = take.Settings.GetTakeName();
    DisarmAdditive();

    RecordingSettings next = GlobalSettingsStore->GetRecordingSettings();
    // The next take gets the following version: 7 becomes 8. The cast wraps 65535 round to 0.
    next.Version = static_cast<uint16_t>(next.Version + 1);
    GlobalSettingsStore->SetRecordingSettings(next, false);

    AnnounceStoppedTake(takeName);
    return LastRecordingID;
}

// Tells listeners and the shot tracking interop about the stop, then links a checkpoint if one
// appeared. The count is taken before both calls, because a checkpoint made by either shows up
// only as a difference.
void Main::AnnounceStoppedTake(const String& takeName)
{
    HlvdInterop& interop = *Hlvd;
    // The function pointer is tested at each call, since Refresh may run between two counts. A
    // missing function counts as 0.
    const auto checkpoints = [&interop] { return interop.GetNumCheckpoints ? interop.GetNumCheckpoints() : 0; };
    const int32_t before = checkpoints();
    Fire(OnRecordingStop, LastRecordingID);
    if (!interop.IsInstalled())
        interop.Refresh();
    if (interop.IsInstalled() && interop.BroadcastVantorRecordingStop)
        interop.BroadcastVantorRecordingStop(&takeName);
    if (checkpoints() == before)
        return;
    ShotTrackingCheckpoint checkpoint;
    const int32_t count = checkpoints();
    // The newest checkpoint is the last index: when the count goes from 4 to 5, index 4 is read.
    if (!interop.GetCheckpointInformationAtIndex || count < 1 ||
        !interop.GetCheckpointInformationAtIndex(static_cast<uint32_t>(count - 1), &checkpoint))
        return;
    // Listeners have run since the take was stored and may have deleted it, so it is looked up
    // again by its ID.
    Recording* take = Takes().GetRecording(LastRecordingID);
    if (take)
    {
        take->ShotTracking = BuildCheckpointRecord(interop, checkpoint);
        SaveTake(*take, "StopRecording");
        TESSALY_LOG(Level::Info, "Successfully linked new ShotTracking checkpoint data.");
    }
    else
        TESSALY_LOG(Level::Info,
                    "Failed to link new ShotTracking checkpoint data, either Halvard is not in use or something went wrong.");
}

// Advances the take by one frame. Without a pre-roll, a start at time 0 followed by a delta of
// 0.02 gives the next key frame time 0.02.
void Main::LateUpdate(double delta, const Timecode& timecode)
{
    CurrentTimecode = timecode;
    if (!ActiveRecording)
        return;
    if (StartingTimecodePending)
    {
        ActiveRecording->InitialTimecode = timecode;
        StartingTimecodePending = false;
    }
    if (PreRoll.IsRolling())
    {
        // Until the pre-roll has run out no key frame is appended and the take's clock stands
        // still.
        if (!PreRoll.Advance(delta, PreRollLength()))
            return;
        if (AdditiveState.Active)
            RequestPlayback(PlaybackDirection::Forward);
        // The first frame is recorded in this frame, whose timecode is the one just given.
        ActiveRecording->InitialTimecode = timecode;
        BeginRecordingFrames();
    }
    // A delta that is not a finite step forward would leave the take's clock unusable.
    else if (ActiveRecording->IsActive() && std::isfinite(delta) && delta > 0.0)
        ActiveRecording->LastTime += delta;
    AppendCameraKeyFrame();
}

// Gathers the live camera into one key frame; ActiveRecording must exist. Yaw and pitch are
// exchanged on the way in, and readers of the key frames exchange them back.
void Main::AppendCameraKeyFrame()
{
    const TrackingSettings& tracking = GlobalSettingsStore->GetTrackingSettings();
    const CameraLensValues& lens = CameraParamsStore->LensValues();
    CameraFrameValues values;
    values.MasterSequenceTime = LastUpdateTime;
    values.ZeroPosition = CameraState.ZeroPosition;
    values.ZeroRotation = CameraState.ZeroRotation;
    values.AxisOffset = CameraState.AxisOffset;
    values.GlobalRotationOffset = ExchangeYawAndPitch(CameraState.GlobalRotationOffset);
    values.LocalRotationOffset = ExchangeYawAndPitch(CameraState.LocalRotationOffset);
    values.FocalLength = lens.FocalLength;
    values.FStop = lens.FStop;
    values.FocusDistance = lens.FocusDistance;
    values.UpOrientation = tracking.UpOrientation;
    values.ComfortTilt = tracking.ComfortTilt;
    // A blend without a base means no additive take applies, and the live values are recorded
    // unchanged.
    if (const AdditiveBlend blend = AdditiveBlendOf(); blend.Base)
        values = BlendCameraFrame(values, blend, *ActiveRecording);
    ActiveRecording->AddMainUpdateKeyFrame(values);
}

// Applies a tracker sample to the live camera and, when a take is recording, stores it. A sample
// that UpdateFromTracker refuses goes no further.
void Main::HandOverTrackerSample(const TrackerPose& sample)
{
    if (!CameraState.UpdateFromTracker(sample))
        return;
    // This stands before the pre-roll check on purpose: the reference pose is the first accepted
    // sample after arming, even if the pre-roll is still rolling.
    if (AdditiveState.Active && !AdditiveState.BasePoseCaptured)
    {
        AdditiveState.BaseState.TrackingOffset = CameraState.TrackingOffset;
        AdditiveState.BaseState.TrackedRotation = CameraState.TrackedRotation;
        AdditiveState.BasePoseCaptured = true;
        RefreshAdditiveCamera();
    }
    if (!ActiveRecording || PreRoll.IsRolling())
        return;
    // The pose is read back from CameraState rather than from the sample, so the take holds what
    // the live camera uses. Time and timecode remain the sample's own.
    TrackedPose pose{CameraState.TrackingOffset, CameraState.TrackedRotation};
    if (const AdditiveBlend blend = AdditiveBlendOf(); blend.Base)
        pose = BlendTrackedPose(pose, blend);
    ActiveRecording->AddTrackingKeyFrame(pose.Position, pose.Rotation, sample.Time, sample.Timecode);
}

}
