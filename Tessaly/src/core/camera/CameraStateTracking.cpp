/*
 * Composes the live camera from the zero transform, the tracker's summed movement, the axis offset
 * and the rotation offsets, and takes in new samples and movements. UpdateFromTracker and
 * AddPositionOffset change a copy from LiveInputs, let KeepsCameraFinite compose a camera from it,
 * and store the result only when that is finite. ComputeCameraTransform serves live, recorded and
 * candidate inputs alike, but reads the locks' held values and deltas from the object.
 * GetCameraTransform without arguments has to run while an axis is locked, since it refreshes the
 * delta that a release continues from.
 */
#include "core/camera/CameraStateTracking.h"

#include "core/VectorMaths.h"
#include "core/camera/SpaceScaling.h"
#include "core/settings/GlobalSettings.h"

namespace Tessaly
{

CameraStateTracking::CameraStateTracking(const GlobalSettings& global, ProjectSettings& project)
    : Global(global), Project(project)
{
}

// The order matches LocationAxes, so one index reaches both a flag and its component; any nonzero
// setting counts as locked.
std::array<bool, 3> CameraStateTracking::LocationLocks(const AxisInputSettings& settings)
{
    return {settings.LocationX != 0, settings.LocationY != 0, settings.LocationZ != 0};
}

std::array<bool, 3> CameraStateTracking::RotationLocks(const AxisInputSettings& settings)
{
    return {settings.RotationYaw != 0, settings.RotationPitch != 0, settings.RotationRoll != 0};
}

// Returns a copy that callers can change and test before anything is stored. UpOrientation and
// ComfortTilt are the global settings' even under an armed additive take; ComposedInputs replaces
// them later.
CameraTransformInputs CameraStateTracking::LiveInputs() const
{
    const TrackingSettings& tracking = Global.GetTrackingSettings();
    CameraTransformInputs inputs;
    inputs.ZeroPosition = ZeroPosition;
    inputs.ZeroRotation = ZeroRotation;
    inputs.AxisOffset = AxisOffset;
    inputs.TrackingOffset = TrackingOffset;
    inputs.TrackedRotation = TrackedRotation;
    inputs.GlobalRotationOffset = GlobalRotationOffset;
    inputs.LocalRotationOffset = LocalRotationOffset;
    inputs.UpOrientation = tracking.UpOrientation;
    inputs.ComfortTilt = tracking.ComfortTilt;
    return inputs;
}

Quaternion CameraStateTracking::LocalRotation(const CameraTransformInputs& inputs)
{
    Rotator local = inputs.LocalRotationOffset;
    local.Pitch += inputs.ComfortTilt;
    return RotatorToQuaternion(local);
}

// GlobalRotationOffsetComposing undoes this product factor by factor, so a change of order here
// needs the same change there.
Quaternion CameraStateTracking::ComposeRotation(const CameraTransformInputs& inputs)
{
    Rotator global = inputs.GlobalRotationOffset;
    global.Yaw += inputs.UpOrientation;
    return inputs.ZeroRotation * RotatorToQuaternion(global) * inputs.TrackedRotation * LocalRotation(inputs);
}

CameraTransformInputs CameraStateTracking::ComposedInputs(const CameraTransformInputs& given) const
{
    CameraTransformInputs inputs = given;
    // Engaged alone is not enough: a take that is only previewed keeps the given values.
    if (Additive.Armed)
    {
        inputs.UpOrientation = Additive.UpOrientation;
        inputs.ComfortTilt = Additive.ComfortTilt;
    }
    return inputs;
}

Rotator CameraStateTracking::GlobalRotationOffsetComposing(const Quaternion& rotation) const
{
    // Needs the same up orientation and tilt as ComputeCameraTransform. With the other rotations
    // at identity, no tilt, UpOrientation 90 and a wanted yaw of 120, the offset's yaw comes out
    // as 30, and ComposeRotation adds the 90 back.
    const CameraTransformInputs inputs = ComposedInputs(LiveInputs());
    // The up orientation turns about the up axis outside the global offset: the offset's own
    // yaw is what is left of the heading.
    const Quaternion global = RotatorToQuaternion({-inputs.UpOrientation, 0.0f, 0.0f}) * Inverse(inputs.ZeroRotation) *
                              Normalized(rotation) * Inverse(LocalRotation(inputs)) * Inverse(inputs.TrackedRotation);
    return QuaternionToRotator(global);
}

CameraTransform CameraStateTracking::ComputeCameraTransform(const CameraTransformInputs& given) const
{
    CameraTransformInputs inputs = ComposedInputs(given);
    Vector tracking = inputs.TrackingOffset;
    Vector axis = inputs.AxisOffset;
    if (!LocationLocksSuspended)
    {
        const std::array<bool, 3> locked = LocationLocks(Global.GetAxisInputSettings());
        for (size_t i = 0; i < LocationAxes.size(); ++i)
        {
            const auto component = LocationAxes[i];
            if (locked[i])
            {
                tracking.*component = LockedTrackingOffset.*component;
                axis.*component = LockedAxisOffset.*component;
            }
            else
            {
                tracking.*component += TrackingLockDelta.*component;
                axis.*component += AxisLockDelta.*component;
            }
        }
    }
    // Both offsets lie in the axes of the zero rotation, so turning the zero transform swings them
    // around ZeroPosition.
    const Vector position = Add(inputs.ZeroPosition, Add(RotateVector(inputs.ZeroRotation, tracking),
                                                         RotateVector(inputs.ZeroRotation, axis)));
    return {position, ComposeRotation(inputs)};
}

void CameraStateTracking::UpdateLockDeltas(const Vector& trackingOffset, const Vector& axisOffset)
{
    if (LocationLocksSuspended)
        return;
    const std::array<bool, 3> locked = LocationLocks(Global.GetAxisInputSettings());
    for (size_t i = 0; i < LocationAxes.size(); ++i)
    {
        // An unlocked axis keeps the delta from its last lock, which ComputeCameraTransform still
        // adds.
        if (!locked[i])
            continue;
        const auto component = LocationAxes[i];
        // With 5 held and the live offset moved on to 8, the delta becomes -3; after the release 8
        // - 3 is still 5, so the camera does not jump.
        TrackingLockDelta.*component = LockedTrackingOffset.*component - trackingOffset.*component;
        AxisLockDelta.*component = LockedAxisOffset.*component - axisOffset.*component;
    }
}

CameraTransform CameraStateTracking::GetCameraTransform()
{
    const CameraTransformInputs inputs = LiveInputs();
    // This does not alter the transform returned below, which reads the deltas of unlocked axes
    // only; it prepares for a later release.
    UpdateLockDeltas(inputs.TrackingOffset, inputs.AxisOffset);
    return ComputeCameraTransform(inputs);
}

CameraTransform CameraStateTracking::GetCameraTransform(const Quaternion& trackedRotation,
                                                        const Vector& trackingOffset, const Vector& axisOffset) const
{
    CameraTransformInputs inputs = LiveInputs();
    inputs.TrackedRotation = trackedRotation;
    inputs.TrackingOffset = trackingOffset;
    inputs.AxisOffset = axisOffset;
    return ComputeCameraTransform(inputs);
}

// Writes RotationLockDelta, so a caller that refuses the sample has to put it back. With yaw held
// at 30 and the tracker at 50 the delta is -20; after the release a tracker yaw of 55 gives 35.
Rotator CameraStateTracking::ApplyRotationLocks(const Rotator& incoming)
{
    const std::array<bool, 3> locked = RotationLocks(Global.GetAxisInputSettings());
    Rotator result = incoming;
    // The yaw keeps its offset to the tracker after a release; pitch and roll follow it again.
    if (locked[0])
        RotationLockDelta.Yaw = LockedRotation.Yaw - incoming.Yaw;
    result.Yaw = locked[0] ? LockedRotation.Yaw : incoming.Yaw + RotationLockDelta.Yaw;
    if (locked[1])
        result.Pitch = LockedRotation.Pitch;
    if (locked[2])
        result.Roll = LockedRotation.Roll;
    return result;
}

// The inputs are checked one by one as well as the composed camera, because a locked axis takes
// its held value in ComputeCameraTransform and would hide a NaN in the offset given for it.
bool CameraStateTracking::KeepsCameraFinite(const CameraTransformInputs& inputs) const
{
    if (!IsFinite(inputs.ZeroPosition) || !IsFinite(inputs.ZeroRotation) || !IsFinite(inputs.AxisOffset) ||
        !IsFinite(inputs.TrackingOffset) || !IsFinite(inputs.TrackedRotation) ||
        !IsFinite(inputs.GlobalRotationOffset) || !IsFinite(inputs.LocalRotationOffset))
        return false;
    const CameraTransform camera = ComputeCameraTransform(inputs);
    return IsFinite(camera.Position) && IsFinite(camera.Rotation);
}

bool CameraStateTracking::UpdateFromTracker(const TrackerPose& pose)
{
    if (!IsFinite(pose.Position) || !IsFinite(pose.Rotation))
        return false;

    CameraTransformInputs next = LiveInputs();
    // ApplyRotationLocks changes the stored delta before the sample is accepted; this copy lets a
    // refusal undo it.
    const Rotator heldYawDelta = RotationLockDelta;
    const Rotator trackedRotator = ApplyRotationLocks(pose.Rotation);
    next.TrackedRotation = RotatorToQuaternion(trackedRotator);
    // The first sample sets only the rotation and the reference position, as there is nothing yet
    // to measure a movement from.
    if (HasPreviousSample)
    {
        const TrackingSettings& tracking = Global.GetTrackingSettings();
        const Vector moved = Scale(ScaleInSpace(pose.Position - PreviousTrackedPosition, next.TrackedRotation,
                                                Global.GetScalingSettings()),
                                   tracking.TrackingToWorldUnits);
        // The movement is turned by the global offset and up orientation so that it follows the
        // offset heading. The zero rotation is left out because ComputeCameraTransform applies it
        // to the whole offset.
        Rotator heading = GlobalRotationOffset;
        heading.Yaw += tracking.UpOrientation;
        if (Additive.Engaged)
            heading = Add(heading, Additive.BaseGlobalRotationOffset);
        next.TrackingOffset = Add(next.TrackingOffset, RotateVector(RotatorToQuaternion(heading), moved));
    }
    // PreviousTrackedPosition still advances for a locked axis, so movement made during the lock
    // is not caught up after the release.
    const std::array<bool, 3> locked = LocationLocks(Global.GetAxisInputSettings());
    for (size_t i = 0; i < LocationAxes.size(); ++i)
        if (locked[i])
            next.TrackingOffset.*LocationAxes[i] = LockedTrackingOffset.*LocationAxes[i];
    // A huge but finite pose can still overflow on the way; the sample is then not taken.
    if (!KeepsCameraFinite(next))
    {
        RotationLockDelta = heldYawDelta;
        return false;
    }

    TrackedRotator = trackedRotator;
    TrackedRotation = next.TrackedRotation;
    TrackingOffset = next.TrackingOffset;
    PreviousTrackedPosition = pose.Position;
    HasPreviousSample = 1;
    return true;
}

void CameraStateTracking::AddAxisInputOffset(Vector& movement, uint8_t space, bool useTrackingToWorldUnits,
                                             bool useJoystickSpeed)
{
    const AxisInputSettings& axisInput = Global.GetAxisInputSettings();
    Vector v = movement;
    const std::array<bool, 3> locked = LocationLocks(axisInput);
    // Done before the rotation below, so a lock stops the component in the axes of the chosen
    // space.
    for (size_t i = 0; i < LocationAxes.size(); ++i)
        if (locked[i])
            v.*LocationAxes[i] = 0.0f;

    CameraTransformInputs live = LiveInputs();
    if (Additive.Engaged)
    {
        // Movement follows the camera as the base take placed it.
        live.GlobalRotationOffset = Add(live.GlobalRotationOffset, Additive.BaseGlobalRotationOffset);
        live.LocalRotationOffset = Add(live.LocalRotationOffset, Additive.BaseLocalRotationOffset);
        live.TrackedRotation = Additive.AddsRotation ? Additive.BaseTrackedRotation * TrackedRotation
                                                     : Additive.BaseTrackedRotation;
    }
    const Quaternion camera = ComposeRotation(live);
    v = ScaleInSpace(RotateVector(SpaceRotation(camera, space), v), camera, Global.GetScalingSettings());
    // With TrackingToWorldUnits 100 and JoystickSpeed 2, both flags on multiply by 200 and both
    // off by 1.
    const float factor = (useTrackingToWorldUnits ? Global.GetTrackingSettings().TrackingToWorldUnits : 1.0f) *
                         (useJoystickSpeed ? axisInput.JoystickSpeed : 1.0f);
    movement = Scale(v, factor);
    if (!AddPositionOffset(movement))
        movement = Vector();
}

bool CameraStateTracking::AddPositionOffset(const Vector& offset)
{
    CameraTransformInputs next = LiveInputs();
    // The movement is in world axes while AxisOffset is kept in those of the zero rotation;
    // ComputeCameraTransform turns it back.
    next.AxisOffset = Add(AxisOffset, RotateVector(Inverse(ZeroRotation), offset));
    if (!KeepsCameraFinite(next))
        return false;
    AxisOffset = next.AxisOffset;
    return true;
}

TakeStartState CameraStateTracking::GetTakeStartState() const
{
    // The values fill TakeStartState by position, so their order must follow its fields. The last
    // two are the global settings', not an armed additive take's.
    const TrackingSettings& tracking = Global.GetTrackingSettings();
    return {ZeroPosition,
            ZeroRotation,
            AxisOffset,
            ExchangeYawAndPitch(GlobalRotationOffset),
            ExchangeYawAndPitch(LocalRotationOffset),
            tracking.UpOrientation,
            tracking.ComfortTilt};
}

}
