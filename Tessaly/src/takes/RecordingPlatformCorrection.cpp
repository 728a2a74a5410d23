#include "core/VectorMaths.h"
#include "core/camera/CameraStateTracking.h"
#include "takes/AdditiveChannelModes.h"
#include "takes/PlatformCorrection.h"
#include "takes/Recording.h"

namespace Tessaly
{

using namespace AdditiveChannelMode;

namespace
{

// The pose the platform's camera is composed from, before the keyframe's offsets join it.
struct PlatformPose
{
    Vector ZeroPosition;
    Quaternion ZeroRotation;
    Vector TrackedPosition;
    Quaternion TrackedRotation;
};

// The additive rules for the base take of an additive take, armed or previewed: S is the take
// combined with the live camera on the chosen zero transform.
PlatformPose PlaceForAdditive(const Recording& take, const CameraStateTracking& tracking,
                              const AdditivePlatformCorrection& additive, double t, const AnimationState& handedIn,
                              const Vector& platformPosition, const TrackingKeyFrame& pose,
                              const TrackingKeyFrame& startPose)
{
    const uint8_t location = additive.Settings.Location & (Keep | AddLive);
    const uint8_t rotation = additive.Settings.Rotation & (Keep | AddLive);
    const AdditiveRecordingState& references = *additive.State;
    PlatformPose placed{additive.LiveZeroPosition, additive.LiveZeroRotation, pose.Position, pose.Rotation};
    Vector platform = platformPosition;
    if (location == AddLive)
        platform = placed.ZeroPosition = take.PlatformStartPosition;
    if (rotation == AddLive)
        placed.ZeroRotation = take.PlatformStartRotation;
    const bool composesRotation = additive.Armed && (rotation & AddLive);
    AnimationState combined;
    if ((location & AddLive) || composesRotation)
        combined = additive.CombineWithLive(t, placed.ZeroPosition, placed.ZeroRotation);

    switch (location)
    {
    case Keep | AddLive:
        placed.TrackedPosition =
            Add(pose.Position, combined.Position) - platform - references.PreviewState.TrackingOffset;
        break;
    case AddLive: placed.TrackedPosition = Add(pose.Position - placed.ZeroPosition, combined.Position); break;
    case Keep: break;
    default:
        // Neither followed nor added: the camera stays where the take started, on the platform
        // as it stood then.
        placed.ZeroPosition = take.PlatformStartPosition;
        placed.TrackedPosition = startPose.Position;
        break;
    }

    if (rotation == 0)
    {
        placed.TrackedRotation = startPose.Rotation;
        placed.ZeroRotation = take.PlatformStartRotation;
    }
    else if (composesRotation)
    {
        AnimationState takeStart;
        double masterSequenceTime = 0.0;
        take.GetAnimationStateAtTime(0.0, tracking, takeStart, masterSequenceTime);
        // The take's start turned by the live change since arming, as the review state turns it.
        placed.TrackedRotation = Inverse(references.SecondState.TrackedRotation) * takeStart.Rotation *
                                 Inverse(references.BaseState.State.Rotation) * combined.Rotation;
    }
    else if (rotation == (Keep | AddLive))
        placed.TrackedRotation = handedIn.Rotation;
    else if (rotation == AddLive)
        placed.TrackedRotation = Inverse(references.SecondState.TrackedRotation) * pose.Rotation;
    return placed;
}

}

void Recording::CorrectAnimationState(double time, AnimationState& state, const Vector& platformPosition,
                                      const Quaternion& platformRotation, const CameraStateTracking& tracking,
                                      const AdditivePlatformCorrection* additive)
{
    const uint8_t mode = Platform.PlatformMode;
    const AnimationCollector* store = EvaluatedStore();
    if (mode == PlatformSettings::NoPlatform || !store)
        return;
    const double t = EvaluationTime(time);
    const CameraKeyFrameV2 k = store->CameraKeyFrameAt(t);
    const TrackingKeyFrame pose = store->TrackingKeyFrameAt(t);
    const bool followsRotation = mode == PlatformSettings::FollowLocationAndRotation;

    if (store->Version == 1)
    {
        if (!followsRotation)
        {
            state.Position = Add(state.Position, platformPosition - k.ZeroPosition);
            return;
        }
        CameraTransformInputs inputs;
        inputs.ZeroPosition = platformPosition;
        inputs.ZeroRotation = platformRotation * PlatformInverseRotation;
        inputs.AxisOffset = k.AxisOffset;
        inputs.TrackingOffset = pose.Position;
        inputs.TrackedRotation = pose.Rotation;
        const CameraTransform camera = tracking.ComputeCameraTransform(inputs);
        state.Position = camera.Position;
        state.Rotation = camera.Rotation;
        return;
    }

    const Quaternion zeroRotation = followsRotation ? platformRotation * PlatformInverseRotation : Quaternion();
    // Until a correction at the start has been seen, the first one stands for it: an unset start
    // (all zero) would collapse the camera onto its zero position.
    if (time == 0.0 || !HasPlatformStart)
    {
        PlatformStartPosition = platformPosition;
        PlatformStartRotation = zeroRotation;
        HasPlatformStart = true;
    }
    const TrackingKeyFrame startPose = store->TrackingKeyFrameAt(0.0);
    PlatformPose placed{platformPosition, zeroRotation, pose.Position, pose.Rotation};
    if (additive)
        placed = PlaceForAdditive(*this, tracking, *additive, t, state, platformPosition, pose, startPose);
    else
    {
        if (!KeptPlatformLocation)
        {
            placed.ZeroPosition = PlatformStartPosition;
            if (!AddedPlatformLocation)
                placed.TrackedPosition = startPose.Position;
        }
        if (!KeptPlatformRotation)
        {
            placed.ZeroRotation = PlatformStartRotation;
            if (!AddedPlatformRotation)
                placed.TrackedRotation = startPose.Rotation;
        }
    }

    CameraTransformInputs inputs;
    inputs.ZeroPosition = placed.ZeroPosition;
    inputs.ZeroRotation = placed.ZeroRotation;
    inputs.AxisOffset = k.AxisOffset;
    inputs.TrackingOffset = placed.TrackedPosition;
    inputs.TrackedRotation = placed.TrackedRotation;
    inputs.GlobalRotationOffset = ExchangeYawAndPitch(k.GlobalRotationOffset);
    inputs.LocalRotationOffset = ExchangeYawAndPitch(k.LocalRotationOffset);
    inputs.UpOrientation = k.UpOrientation;
    inputs.ComfortTilt = k.ComfortTilt;
    const CameraTransform camera = tracking.ComputeCameraTransform(inputs);
    state.Position = camera.Position;
    if (followsRotation)
        state.Rotation = camera.Rotation;
}

}
