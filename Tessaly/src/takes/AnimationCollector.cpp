/*
 * Holds a recording's tracking and camera key frames as two pairs of parallel lists, frames and
 * their times, and evaluates, smooths and serialises them. The camera frame type is the template's
 * parameter, and the two versions differ mainly in what Evaluate feeds into the camera transform.
 * Frames are added one by one or read as whole lists. The two pairs are sampled separately by
 * time, so they may differ in length.
 */
#include "takes/AnimationCollector.h"

#include "core/Log.h"
#include "core/camera/CameraStateTracking.h"
#include "takes/KeyFrameInterpolation.h"
#include "takes/KeyFrameSmoothing.h"

namespace Tessaly
{

namespace
{

// Yields 2 for every type but CameraKeyFrameV1, so a third frame type would need a case of its
// own.
template <typename Frame>
constexpr uint32_t VersionOf = std::is_same_v<Frame, CameraKeyFrameV1> ? 1 : 2;

CameraKeyFrameV2 AsVersion2(const CameraKeyFrameV2& frame)
{
    return frame;
}

// The rotation offsets, UpOrientation and ComfortTilt are not copied: they stay as a new
// CameraKeyFrameV2 has them.
CameraKeyFrameV2 AsVersion2(const CameraKeyFrameV1& frame)
{
    CameraKeyFrameV2 wide;
    wide.ZeroPosition = frame.ZeroPosition;
    wide.ZeroRotation = frame.ZeroRotation;
    wide.AxisOffset = frame.AxisOffset;
    wide.FocusDistance = frame.FocusDistance;
    wide.FocalLength = frame.FocalLength;
    wide.FStop = frame.FStop;
    wide.MasterSequenceTime = frame.MasterSequenceTime;
    return wide;
}

// Appends or overwrites the last element when the time repeats.
template <typename Frame>
void AddKeyFrame(KeyFrameList<Frame>& frames, KeyFrameList<double>& times, const Frame& frame, double time)
{
    // Only the last time is compared, and exactly: after 0 and 0.5, another 0.5 replaces the
    // second frame and the lists keep two elements. With lists of unequal length the frame is
    // appended, so back() is not called on a frame list that might be empty.
    if (!times.empty() && times.back() == time && frames.size() == times.size())
    {
        frames.back() = frame;
        return;
    }
    frames.push_back(frame);
    times.push_back(time);
}

}

TrackingKeyFrame AnimationCollector::TrackingKeyFrameAt(double t, size_t* index) const
{
    return KeyFrameAt(TrackingKeyFrames, TrackingTimes, t, index);
}

void AnimationCollector::AddTrackingKeyFrame(const TrackingKeyFrame& frame, double time)
{
    AddKeyFrame(TrackingKeyFrames, TrackingTimes, frame, time);
}

template <typename Frame>
VersionedCollector<Frame>::VersionedCollector() : AnimationCollector(VersionOf<Frame>)
{
}

template <typename Frame>
void VersionedCollector<Frame>::Serialize(FileImage& out) const
{
    // The order is the format: ReadLists takes the lists in the same sequence.
    AppendList(out, TrackingTimes);
    AppendList(out, CameraTimes);
    AppendList(out, TrackingKeyFrames);
    AppendList(out, CameraKeyFrames);
}

template <typename Frame>
bool VersionedCollector<Frame>::Deserialize(ByteReader& in)
{
    return ReadLists(in);
}

template <typename Frame>
bool VersionedCollector<Frame>::Deserialize(FileByteReader& in)
{
    return ReadLists(in);
}

template <typename Frame>
template <typename Reader>
bool VersionedCollector<Frame>::ReadLists(Reader& in)
{
    // Counts failures instead of stopping at the first, so all four reads are tried. Two failed
    // lists give a version 1 recording two log lines; version 2 logs nothing here.
    int failedLists = 0;
    failedLists += !in.ReadList(TrackingTimes);
    failedLists += !in.ReadList(CameraTimes);
    failedLists += !in.ReadList(TrackingKeyFrames);
    failedLists += !in.ReadList(CameraKeyFrames);
    // Reserved bytes are ignored on reading, so a re-save writes them as zeros.
    for (TrackingKeyFrame& frame : TrackingKeyFrames)
        frame.Reserved = 0;
    for (Frame& frame : CameraKeyFrames)
        frame.Reserved = 0;
    if constexpr (VersionOf<Frame> == 1)
        for (int i = 0; i < failedLists; ++i)
            TESSALY_LOG_AS("LoadFromStringStream", Level::Error, "Error reading recording.");
    return failedLists == 0;
}

template <typename Frame>
double VersionedCollector<Frame>::Evaluate(double t, const CameraStateTracking& tracking, AnimationState& state) const
{
    const Frame k = KeyFrameAt(CameraKeyFrames, CameraTimes, t);
    const TrackingKeyFrame p = TrackingKeyFrameAt(t);
    CameraTransformInputs inputs;
    inputs.ZeroPosition = k.ZeroPosition;
    inputs.ZeroRotation = k.ZeroRotation;
    inputs.AxisOffset = k.AxisOffset;
    inputs.TrackingOffset = p.Position;
    inputs.TrackedRotation = p.Rotation;
    // The branch not taken is not instantiated, so the members named here need not exist in
    // version 1.
    if constexpr (VersionOf<Frame> == 2)
    {
        inputs.GlobalRotationOffset = ExchangeYawAndPitch(k.GlobalRotationOffset);
        inputs.LocalRotationOffset = ExchangeYawAndPitch(k.LocalRotationOffset);
        inputs.UpOrientation = k.UpOrientation;
        inputs.ComfortTilt = k.ComfortTilt;
        state.ZeroPosition = k.ZeroPosition;
    }
    else
        state.ZeroPosition = Vector();
    const CameraTransform camera = tracking.ComputeCameraTransform(inputs);
    state.Position = camera.Position;
    state.Rotation = camera.Rotation;
    // Set to the default for both versions; the key frame's zero rotation acts only through the
    // computed camera transform.
    state.ZeroRotation = Quaternion();
    state.FocalLength = k.FocalLength;
    state.FocusDistance = k.FocusDistance;
    state.FStop = k.FStop;
    return k.MasterSequenceTime;
}

// Both alignment passes run before either list is normalised.
template <typename Frame>
void VersionedCollector<Frame>::FinalizeRotations()
{
    // The pass with false is the forward one, which Smoothed uses alone; here it runs last on each
    // list.
    AlignRotations(TrackingKeyFrames, &TrackingKeyFrame::Rotation, true);
    AlignRotations(TrackingKeyFrames, &TrackingKeyFrame::Rotation, false);
    AlignRotations(CameraKeyFrames, &Frame::ZeroRotation, true);
    AlignRotations(CameraKeyFrames, &Frame::ZeroRotation, false);
    NormaliseRotations(TrackingKeyFrames, &TrackingKeyFrame::Rotation);
    NormaliseRotations(CameraKeyFrames, &Frame::ZeroRotation);
}

template <typename Frame>
void VersionedCollector<Frame>::OverrideFocalLength(float focalLength)
{
    for (Frame& frame : CameraKeyFrames)
        frame.FocalLength = focalLength;
}

// The smoothed store normalises first and then aligns forward only.
template <typename Frame>
std::unique_ptr<AnimationCollector> VersionedCollector<Frame>::Smoothed(const SmoothingSettings& settings) const
{
    auto smoothed = std::make_unique<VersionedCollector<Frame>>();
    // The times are copied unchanged, so smoothing has to return one key frame per input frame to
    // keep the pairs aligned.
    smoothed->TrackingTimes = TrackingTimes;
    smoothed->CameraTimes = CameraTimes;
    smoothed->TrackingKeyFrames = SmoothTrackingKeyFrames(TrackingKeyFrames, TrackingTimes, settings);
    smoothed->CameraKeyFrames = SmoothCameraKeyFrames(CameraKeyFrames, CameraTimes, settings);
    NormaliseRotations(smoothed->TrackingKeyFrames, &TrackingKeyFrame::Rotation);
    NormaliseRotations(smoothed->CameraKeyFrames, &Frame::ZeroRotation);
    AlignRotations(smoothed->TrackingKeyFrames, &TrackingKeyFrame::Rotation, false);
    AlignRotations(smoothed->CameraKeyFrames, &Frame::ZeroRotation, false);
    return smoothed;
}

template <typename Frame>
CameraKeyFrameV2 VersionedCollector<Frame>::CameraKeyFrameAt(double t, size_t* index) const
{
    // Interpolates in the stored version and widens the result afterwards, so callers see one
    // frame type.
    return AsVersion2(KeyFrameAt(CameraKeyFrames, CameraTimes, t, index));
}

template <typename Frame>
void VersionedCollector<Frame>::AddCameraKeyFrame(const Frame& frame, double time)
{
    AddKeyFrame(CameraKeyFrames, CameraTimes, frame, time);
}

// The member definitions live in this source file, so other files can link only against the frame
// types instantiated here.
template class VersionedCollector<CameraKeyFrameV1>;
template class VersionedCollector<CameraKeyFrameV2>;

std::unique_ptr<AnimationCollector> MakeAnimationCollector(uint32_t version)
{
    if (version == 1)
        return std::make_unique<AnimationCollectorV1>();
    if (version == 2)
        return std::make_unique<AnimationCollectorV2>();
    // Reached for any version but 1 and 2; the caller has to check for null before use.
    return nullptr;
}

}
