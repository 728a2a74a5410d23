/*
 * Carries a recorded camera state onto a platform that may have moved since the recording.
 * Recording::CorrectAnimationState samples the camera and tracking keyframes at one time, then
 * either shifts the finished state through MoveWithPlatform or builds the camera transform anew
 * through CameraStateTracking. Stores of version 1 and later ones take separate paths. The
 * caller's PlatformStart carries the platform's starting transform from call to call.
 */
#include "core/VectorMaths.h"
#include "core/camera/CameraStateTracking.h"
#include "takes/Recording.h"

namespace Tessaly
{

namespace
{

// The state carried from the platform transform the keyframe recorded (its zero position and
// rotation) to the one given: an unmoved platform leaves it as it is.
void MoveWithPlatform(AnimationState& state, const CameraKeyFrameV2& k, const Vector& platformPosition,
                      const Quaternion& zeroRotation, bool followsRotation)
{
    if (!followsRotation)
    {
        state.Position = Add(state.Position, platformPosition - k.ZeroPosition);
        return;
    }
    // The turn leads from the recorded platform rotation to the present one, and the camera swings
    // by it about the recorded zero position. The position must be taken relative to that zero
    // before it is rotated, or the camera would swing about the world origin.
    const Quaternion turn = zeroRotation * Inverse(k.ZeroRotation);
    state.Position = Add(platformPosition, RotateVector(turn, state.Position - k.ZeroPosition));
    state.Rotation = turn * state.Rotation;
}

}

void Recording::CorrectAnimationState(double time, AnimationState& state, const Vector& platformPosition,
                                      const Quaternion& platformRotation, const CameraStateTracking& tracking,
                                      PlatformStart& start, bool overAdditive) const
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
            MoveWithPlatform(state, k, platformPosition, Quaternion(), false);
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
    // A call at exactly 0 takes the start afresh; a first call at a later time takes the platform
    // as it stands then.
    if (time == 0.0 || !start.Seen)
        start = {platformPosition, zeroRotation, true};
    // The review already composed the additive camera, offsets and all: composing it again
    // would turn it twice.
    if (overAdditive)
    {
        MoveWithPlatform(state, k, platformPosition, zeroRotation, followsRotation);
        return;
    }

    const TrackingKeyFrame startPose = store->TrackingKeyFrameAt(0.0);
    CameraTransformInputs inputs;
    inputs.ZeroPosition = platformPosition;
    inputs.ZeroRotation = zeroRotation;
    inputs.TrackingOffset = pose.Position;
    inputs.TrackedRotation = pose.Rotation;
    // A kept location uses the platform's present position and the present tracking offset.
    // Otherwise the start position holds, with the present offset when the location is added and
    // the offset at time 0 when it is not. Rotation follows the same scheme below, independently.
    if (!KeptPlatformLocation)
    {
        inputs.ZeroPosition = start.Position;
        if (!AddedPlatformLocation)
            inputs.TrackingOffset = startPose.Position;
    }
    if (!KeptPlatformRotation)
    {
        inputs.ZeroRotation = start.Rotation;
        if (!AddedPlatformRotation)
            inputs.TrackedRotation = startPose.Rotation;
    }
    inputs.AxisOffset = k.AxisOffset;
    inputs.GlobalRotationOffset = ExchangeYawAndPitch(k.GlobalRotationOffset);
    inputs.LocalRotationOffset = ExchangeYawAndPitch(k.LocalRotationOffset);
    inputs.UpOrientation = k.UpOrientation;
    inputs.ComfortTilt = k.ComfortTilt;
    const CameraTransform camera = tracking.ComputeCameraTransform(inputs);
    state.Position = camera.Position;
    // When only the location is followed, the state keeps the rotation it came with.
    if (followsRotation)
        state.Rotation = camera.Rotation;
}

}
