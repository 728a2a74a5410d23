/*
 * Builds an animation state from the live tracked pose, a placement and the lens values. The
 * placement overrides part of the tracking's live inputs, the tracking computes the transform from
 * them, and the lens values are written on top.
 */
#include "core/camera/AnimationStateBuilder.h"

#include "core/camera/CameraStateTracking.h"
#include "core/camera/FieldOfView.h"

namespace Tessaly
{

AnimationState ComputeAnimationState(const CameraStateTracking& tracking, const CameraPlacement& placement,
                                     const CameraLensValues& lens)
{
    // Starting from the live inputs keeps every field that the placement does not replace. The
    // replacements must be in place before the transform is computed.
    CameraTransformInputs inputs = tracking.LiveInputs();
    inputs.ZeroPosition = placement.ZeroPosition;
    inputs.ZeroRotation = placement.ZeroRotation;
    inputs.GlobalRotationOffset = placement.GlobalRotationOffset;
    inputs.LocalRotationOffset = placement.LocalRotationOffset;
    inputs.UpOrientation = placement.UpOrientation;
    inputs.ComfortTilt = placement.ComfortTilt;
    const CameraTransform transform = tracking.ComputeCameraTransform(inputs);

    AnimationState state;
    state.Position = transform.Position;
    state.Rotation = transform.Rotation;
    state.ZeroPosition = placement.ZeroPosition;
    state.ZeroRotation = placement.ZeroRotation;
    WriteLensValues(state, lens);
    return state;
}

void WriteLensValues(AnimationState& state, const CameraLensValues& lens)
{
    state.FocalLength = lens.FocalLength;
    state.FocusDistance = lens.FocusDistance;
    state.FStop = lens.FStop;
    state.ShutterAngle = lens.ShutterAngle;
    state.ISO = lens.ISO;
    state.NDFilterStrength = lens.NDFilterStrength;
    // Returning here also leaves the field of view alone, even when a squeeze ratio is present,
    // because its calculation needs the filmback width.
    if (!lens.Filmback)
        return;
    state.SensorWidth = lens.Filmback->x;
    state.SensorHeight = lens.Filmback->y;
    if (lens.SqueezeRatio)
        state.FieldOfView = ComputeFieldOfView(lens.Filmback->x, lens.FocalLength, *lens.SqueezeRatio);
}

}
