/*
 * Lengthens an additive take with data from the take it was recorded over. One method takes over
 * the base take's tracking keyframes whole. The other appends the base keyframes that lie after
 * this take's own last one, channel by channel, and then moves the take's end to the base take's.
 * Both work on the raw stores and change nothing when the stores are absent or their versions do
 * not fit.
 */
#include <algorithm>

#include "takes/AdditiveChannelModes.h"
#include "takes/Recording.h"

namespace Tessaly
{

using namespace AdditiveChannelMode;

namespace
{

// Both stores as the version-2 store of a new take; null when either is of another version.
const AnimationCollectorV2* AsVersion2(const AnimationCollector* store)
{
    return store && store->Version == 2 ? static_cast<const AnimationCollectorV2*>(store) : nullptr;
}

// The index of the first time after t.
size_t FirstAfter(const KeyFrameList<double>& times, double t)
{
    return static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
}

}

void Recording::CopyTrackingFrom(const Recording& base)
{
    // The version check comes first because the lists are then copied as they are, with no
    // conversion.
    if (!RawKeyframes || !base.RawKeyframes || RawKeyframes->Version != base.RawKeyframes->Version)
        return;
    // Keyframes and times are replaced together: AppendFramesAfter reads both lists with one
    // index, so they must stay equally long.
    RawKeyframes->TrackingKeyFrames = base.RawKeyframes->TrackingKeyFrames;
    RawKeyframes->TrackingTimes = base.RawKeyframes->TrackingTimes;
}

void Recording::AppendFramesAfter(const Recording& base, const AdditiveRecordingSettings& settings)
{
    // Written as a negation so that an end time that is not a number also returns here.
    if (!(base.LastTime > LastTime))
        return;
    auto* own = RawKeyframes && RawKeyframes->Version == 2 ? static_cast<AnimationCollectorV2*>(RawKeyframes.get())
                                                           : nullptr;
    const AnimationCollectorV2* from = AsVersion2(base.RawKeyframes.get());
    if (!own || !from || own->CameraKeyFrames.empty())
        return;

    // Channels the additive take does not keep from the base hold its own last values.
    const CameraKeyFrameV2 last = own->CameraKeyFrames.back();
    // Only times strictly after the own last one count: with an own end of 2.0 and base times 1.9,
    // 2.0 and 2.1, copying starts at 2.1. A base keyframe at the same time is therefore not added
    // twice.
    for (size_t i = FirstAfter(from->CameraTimes, own->CameraTimes.back()); i < from->CameraKeyFrames.size(); ++i)
    {
        CameraKeyFrameV2 frame = from->CameraKeyFrames[i];
        // Each setting is a set of bits, so Keep is tested by mask. Fields not named in these
        // branches always come from the base frame.
        if (!(settings.Location & Keep))
        {
            frame.ZeroPosition = last.ZeroPosition;
            frame.AxisOffset = last.AxisOffset;
        }
        if (!(settings.Rotation & Keep))
        {
            frame.ZeroRotation = last.ZeroRotation;
            frame.GlobalRotationOffset = last.GlobalRotationOffset;
            frame.LocalRotationOffset = last.LocalRotationOffset;
        }
        if (!(settings.FocusDistance & Keep))
            frame.FocusDistance = last.FocusDistance;
        if (!(settings.FocalLength & Keep))
            frame.FocalLength = last.FocalLength;
        if (!(settings.FStop & Keep))
            frame.FStop = last.FStop;
        own->AddCameraKeyFrame(frame, from->CameraTimes[i]);
    }

    // Without an own pose there is nothing to hold, so the base poses are then appended unchanged
    // whatever the settings say.
    const bool hasTracking = !own->TrackingKeyFrames.empty();
    const TrackingKeyFrame lastPose = hasTracking ? own->TrackingKeyFrames.back() : TrackingKeyFrame{};
    // Tracking has its own times, so its starting index is searched separately from the camera's.
    for (size_t j = FirstAfter(from->TrackingTimes, own->LastTrackingTime()); j < from->TrackingKeyFrames.size(); ++j)
    {
        TrackingKeyFrame pose = from->TrackingKeyFrames[j];
        if (hasTracking && !(settings.Location & Keep))
            pose.Position = lastPose.Position;
        if (hasTracking && !(settings.Rotation & Keep))
            pose.Rotation = lastPose.Rotation;
        own->AddTrackingKeyFrame(pose, from->TrackingTimes[j]);
    }
    // Set last, after the keyframes are in. A second call with the same base then returns at the
    // first check.
    LastTime = base.LastTime;
}

}
