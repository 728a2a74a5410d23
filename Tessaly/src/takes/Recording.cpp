/*
 * Holds one take from its start, through the keyframes added while it runs, to its evaluation
 * afterwards. Keyframes go into RawKeyframes while Active is set; Stop clears that flag, and both
 * Add methods then do nothing. Evaluation prefers a smoothed store derived from the raw one, which
 * a finished take builds only when first read. SmoothedStale and the SmoothedBuild lock let
 * several readers share that one build. Anything that changes the smoothing or the forced focal
 * length goes through RebuildSmoothed to discard the old store.
 */
#include "takes/Recording.h"

#include <cmath>
#include <ctime>

#include "core/Log.h"
#include "core/camera/FieldOfView.h"
#include "takes/FormatString.h"
#include "takes/MasterSequenceChanges.h"

namespace Tessaly
{

namespace
{

// The keyframe log's value groups: first a format is built, then the values are put in.
std::string VectorText(const Vector& v)
{
    // The first pass puts the literal text %f into each %s, giving "vec3(%f, %f, %f)"; the second
    // pass fills in the numbers.
    const std::string format = FormatString("%svec3(%s, %s, %s)", "", "%f", "%f", "%f");
    return FormatString(format.c_str(), v.x, v.y, v.z);
}

std::string RotatorText(const Rotator& r)
{
    return VectorText({r.Yaw, r.Pitch, r.Roll});
}

std::string QuaternionText(const Quaternion& q)
{
    const std::string format = FormatString("%squat(%s, {%s, %s, %s})", "", "%f", "%f", "%f", "%f");
    return FormatString(format.c_str(), q.w, q.x, q.y, q.z);
}

std::string Number(double value)
{
    return FormatString("%f", value);
}

bool IsZero(const Timecode& t)
{
    return t.Hours == 0 && t.Minutes == 0 && t.Seconds == 0 && t.Frames == 0 && t.SubFrames == 0.0f;
}

std::string LocalDate(std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // strftime returns 0 when the text does not fit and leaves the buffer's content undefined,
    // hence the empty string.
    return std::strftime(text, sizeof(text), "%Y/%m/%d", &local) ? text : "";
}

}

// Starts a running take. The store made here must be a version-2 one, because
// AddMainUpdateKeyFrame casts to that type without a check.
Recording::Recording(const TakeStart& start)
    : OutputFormat(start.OutputFormat),
      Lens(start.Lens),
      Camera(start.Camera),
      FrameRate(start.FrameRate),
      Exposure(start.Exposure),
      PlatformInverseRotation(start.PlatformInverseRotation),
      Platform(start.Platform),
      Settings(start.Settings),
      FocusMethod(start.FocusMethod),
      InitialTimecode(start.InitialTimecode),
      ShotTracking(start.ShotTracking),
      MasterSequence(start.MasterSequence),
      Active(true),
      RawKeyframes(std::make_unique<AnimationCollectorV2>())
{
}

// Loads a finished image. A failed load does not throw from here but leaves ID at 0, which the
// creator has to test.
Recording::Recording(std::string_view image, const GlobalSettings& global)
{
    ByteReader in(image);
    if (!Load(in, global))
        ID = 0;
}

Recording::Recording(FileByteReader& file, const GlobalSettings& global)
{
    if (!Load(file, global))
        ID = 0;
}

Recording::~Recording() = default;

void Recording::AddMainUpdateKeyFrame(const CameraFrameValues& values)
{
    if (!Active)
        return;
    TESSALY_LOG(Level::VeryVerbose,
                "Added:\n\tZeroPosition: " + VectorText(values.ZeroPosition) + "\n\tZeroRotation: " +
                    QuaternionText(values.ZeroRotation) + "\n\tGlobalRotationOffset: " +
                    RotatorText(values.GlobalRotationOffset) + "\n\tLocalRotationOffset: " +
                    RotatorText(values.LocalRotationOffset) + "\n\tAxisOffset: " + VectorText(values.AxisOffset) +
                    "\n\tFocalLength: " + Number(values.FocalLength) + "\n\tFStop: " + Number(values.FStop) +
                    "Added:\n\tFocusDistance: " + Number(values.FocusDistance) + "\n\tTime: " + Number(LastTime) +
                    "\n\tMasterSequenceTime: " + Number(values.MasterSequenceTime) + "\n\tUpOrientation: " +
                    Number(values.UpOrientation) + "\n\tComfortTilt: " + Number(values.ComfortTilt));
    // Reserved is not copied and keeps its default of 0.
    CameraKeyFrameV2 frame;
    frame.ZeroPosition = values.ZeroPosition;
    frame.ZeroRotation = values.ZeroRotation;
    frame.AxisOffset = values.AxisOffset;
    frame.LocalRotationOffset = values.LocalRotationOffset;
    frame.GlobalRotationOffset = values.GlobalRotationOffset;
    frame.UpOrientation = values.UpOrientation;
    frame.ComfortTilt = values.ComfortTilt;
    frame.FocusDistance = values.FocusDistance;
    frame.FocalLength = values.FocalLength;
    frame.FStop = values.FStop;
    frame.MasterSequenceTime = values.MasterSequenceTime;
    // A running take's store is always the version-2 one it was created with.
    static_cast<AnimationCollectorV2&>(*RawKeyframes).AddCameraKeyFrame(frame, LastTime);
}

void Recording::AddTrackingKeyFrame(const Vector& position, const Quaternion& rotation, double trackerTime,
                                    const Timecode& timecode)
{
    if (!Active)
        return;
    // The tracker's own clock, re-synchronised to the take clock whenever it does not advance.
    if (!HasTrackingSample)
    {
        // The first sample is placed at the take's current time; later ones advance from there by
        // the tracker's own steps.
        LastTimeTracking = LastTime;
        HasTrackingSample = true;
    }
    else
    {
        const double step = trackerTime - LastTrackingTimeStamp;
        // With LastTimeTracking at 2.0, stamps 10.00 and then 10.02 give 2.02. If 10.02 comes
        // again the step is 0 and the sample is placed at LastTime instead; a step backwards or a
        // NaN does the same.
        LastTimeTracking = step > 0.0 ? LastTimeTracking + step : LastTime;
    }
    // Stored even after a stamp that went backwards, so the next step is measured from the
    // tracker's new position.
    LastTrackingTimeStamp = trackerTime;
    TrackingKeyFrame frame;
    frame.Position = position;
    frame.Rotation = rotation;
    frame.TrackerTime = trackerTime;
    RawKeyframes->AddTrackingKeyFrame(frame, LastTimeTracking);
    // Samples go on overwriting an all-zero timecode, so the first one that is not zero is kept.
    if (IsZero(InitialTrackingTimecode))
        InitialTrackingTimecode = timecode;
}

void Recording::Stop(uint8_t exposureMode)
{
    if (!Active)
        return;
    // Cleared before RebuildSmoothed, which would otherwise build the smoothed store at once
    // instead of leaving it to the first reader. The rotations are finalised before that too, so
    // the smoothed store is derived from the finished keyframes.
    Active = false;
    RawKeyframes->FinalizeRotations();
    RebuildSmoothed();
    const std::time_t now = std::time(nullptr);
    // This property is filled in completely before the next one is added, so no reference is held
    // across a call of AddCustomProperty.
    CustomFbxProperty& date = CustomProperties[static_cast<size_t>(AddCustomProperty())];
    date.Name = "Date";
    date.Type = CustomFbxProperty::StringType;
    date.StringValue = LocalDate(now).c_str();
    date.IsVisibleInGUI = 0;
    CustomFbxProperty& rating = CustomProperties[static_cast<size_t>(AddCustomProperty())];
    rating.Type = CustomFbxProperty::IntType;
    rating.IntValue = 0;
    rating.IsVisibleInGUI = 0;
    rating.Name = "Rating";
    Timestamp = static_cast<int64_t>(now);
    ExposureMode = exposureMode;
    TESSALY_LOG(Level::Info, "Stopped recording.");
}

// Writes into the caller's state and also returns it. Without any store, masterSequenceTime and
// the evaluated fields stay as the caller passed them, while the sensor, field of view and
// exposure values are still set.
AnimationState Recording::GetAnimationStateAtTime(double time, const CameraStateTracking& tracking,
                                                  AnimationState& state, double& masterSequenceTime) const
{
    if (const AnimationCollector* store = EvaluatedStore())
        masterSequenceTime = store->Evaluate(EvaluationTime(time), tracking, state);
    state.SensorWidth = OutputFormat.Width;
    state.SensorHeight = OutputFormat.Height;
    // Has to follow the evaluation and the sensor width, because it reads the focal length and
    // width from state.
    state.FieldOfView = ComputeFieldOfView(state.SensorWidth, state.FocalLength, Lens.SqueezeRatio);
    state.ShutterAngle = Exposure.ShutterSpeed;
    state.ISO = Exposure.ISO;
    state.NDFilterStrength = Exposure.NDFilterStrength;
    return state;
}

// Null only when there is neither a smoothed nor a raw store.
const AnimationCollector* Recording::EvaluatedStore() const
{
    const AnimationCollector* smoothed = SmoothedStore();
    return smoothed ? smoothed : RawKeyframes.get();
}

// Zero, negative, infinite and NaN speeds all count as 1, so GetDuration never divides by zero.
float PlayableSpeed(float speed)
{
    return std::isfinite(speed) && speed > 0.0f ? speed : 1.0f;
}

// Turns playback time into keyframe time: at speed 2, playback time 3 reads the keyframes at 6.
double Recording::EvaluationTime(double time) const
{
    return time * static_cast<double>(PlayableSpeed(Settings.RecordingSpeed));
}

// Reads the raw store at keyframe time: neither the recording speed nor smoothing nor a forced
// focal length applies.
CameraKeyFrameV2 Recording::GetTickKeyFrameAtTime(double time) const
{
    if (!RawKeyframes)
    {
        TESSALY_LOG(Level::Error, "Unsupported recording version [" + std::to_string(CollectorVersion) + "]");
        return {};
    }
    return RawKeyframes->CameraKeyFrameAt(time);
}

TrackingKeyFrame Recording::GetTrackingKeyFrameAtTime(double time) const
{
    if (!RawKeyframes)
    {
        TESSALY_LOG(Level::Error, "Unsupported recording version [" + std::to_string(CollectorVersion) + "]");
        return {};
    }
    return RawKeyframes->TrackingKeyFrameAt(time);
}

void Recording::SetSmoothingSettings(const SmoothingSettings& settings)
{
    if (Active)
    {
        TESSALY_LOG(Level::Error, "Cannot set smoothing values while recording...");
        return;
    }
    Smoothing = settings;
    RebuildSmoothed();
}

// The inverse of EvaluationTime: keyframes up to 10 at speed 2 play for 5.
double Recording::GetDuration() const
{
    return LastTime / static_cast<double>(PlayableSpeed(Settings.RecordingSpeed));
}

void Recording::ForceFocalLength(float focalLength)
{
    // Kept as a member, so every later build of the smoothed store applies it again.
    ForcedFocalLength = focalLength;
    RebuildSmoothed();
}

// Discards the smoothed store, so a pointer obtained from SmoothedStore before this call must not
// be used after it. For a finished take nothing is built here; the next reader does that.
void Recording::RebuildSmoothed()
{
    std::lock_guard lock(SmoothedBuild);
    SmoothedStale.store(true, std::memory_order_release);
    SmoothedKeyframes.reset();
    // A running take's keyframes still grow: its store holds the keyframes of this moment.
    if (Active)
        BuildSmoothed();
}

// The first check spares readers the lock once the store is built. The second, under the lock,
// keeps a reader that waited from building it again; relaxed order is enough there because the
// mutex already orders the accesses.
const AnimationCollector* Recording::SmoothedStore() const
{
    if (SmoothedStale.load(std::memory_order_acquire))
    {
        std::lock_guard lock(SmoothedBuild);
        if (SmoothedStale.load(std::memory_order_relaxed))
            BuildSmoothed();
    }
    return SmoothedKeyframes.get();
}

// Unlike SmoothedStore, asking here never triggers a build.
bool Recording::HoldsSmoothedStore() const
{
    // Once it is not stale, the store's builder is done with the pointer.
    return !SmoothedStale.load(std::memory_order_acquire) && SmoothedKeyframes != nullptr;
}

// The dropped store can be derived again from the raw keyframes, so the next evaluation brings it
// back. A running take keeps its own.
void Recording::DropSmoothedStore()
{
    if (!Active)
        RebuildSmoothed();
}

// Both callers hold SmoothedBuild. A null result is valid and counts as built: EvaluatedStore then
// falls back to the raw keyframes.
void Recording::BuildSmoothed() const
{
    SmoothedKeyframes = RawKeyframes ? RawKeyframes->Smoothed(Smoothing) : nullptr;
    if (SmoothedKeyframes && ForcedFocalLength)
        SmoothedKeyframes->OverrideFocalLength(*ForcedFocalLength);
    // Must come last: a reader that sees false takes the pointer without the lock, and the release
    // order ensures it also sees the finished store with its focal length override.
    SmoothedStale.store(false, std::memory_order_release);
}

void Recording::SetMasterSequence(const MasterSequenceSettings& settings)
{
    MasterSequence = settings;
    // Noted after the write, so a reader that sees the new count also sees the new settings.
    NoteMasterSequenceChange();
}

// A custom offset wins over the recorded times; without one and without camera keyframes the start
// is 0.
double Recording::GetMasterSequenceStartTime() const
{
    if (MasterSequence.bHasCustomFrameOffset != 0)
        return MasterSequence.MasterSequenceStartOffset;
    if (!RawKeyframes || RawKeyframes->CameraKeyFrameCount() == 0)
        return 0.0;
    // Minus infinity lies before any recorded time, so this asks for the first keyframe.
    return RawKeyframes->CameraKeyFrameAt(-INFINITY).MasterSequenceTime;
}

}
