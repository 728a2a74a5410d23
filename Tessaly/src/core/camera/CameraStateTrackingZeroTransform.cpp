/*
 * Moves the zero transform, by platform or by direct setting, and sets the rotation offsets.
 * Values from callers must be finite to be stored; the setters then call CountChange only when
 * something differs from before, while following a platform counts nothing.
 * ReceivePlatformingTransform first re-bases on a new mode or target and follows it from the next
 * call on.
 */
#include "core/camera/CameraStateTracking.h"

#include <string>

#include "core/Log.h"
#include "core/VectorMaths.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"

namespace Tessaly
{

namespace
{

// Exact comparison on purpose: a NaN always counts as a change.
bool Differs(const Vector& a, const Vector& b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

// A quaternion and its negation describe the same rotation but count as different here.
bool Differs(const Quaternion& a, const Quaternion& b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w;
}

bool Differs(const Rotator& a, const Rotator& b)
{
    return a.Yaw != b.Yaw || a.Pitch != b.Pitch || a.Roll != b.Roll;
}

template <typename T>
bool ReplaceIfDiffers(T& stored, const T& value)
{
    if (!Differs(stored, value))
        return false;
    stored = value;
    return true;
}

}

void CameraStateTracking::ReceivePlatformingTransform(const Vector& targetPosition, const Quaternion& targetRotation)
{
    const PlatformSettings& platform = Project.GetPlatformSettings();
    if (platform.PlatformMode == PlatformSettings::NoPlatform || !IsFinite(targetPosition) || !IsFinite(targetRotation))
        return;

    if (platform.PlatformMode == PlatformMode && platform.PlatformTarget == PlatformTarget && !PlatformRebasePending)
    {
        CameraTransformInputs next = LiveInputs();
        next.ZeroPosition = targetPosition;
        next.ZeroRotation = PlatformMode == PlatformSettings::FollowLocationAndRotation ? targetRotation * PlatformRotationOffset
                                                                              : Quaternion();
        if (!KeepsCameraFinite(next))
            return;
        ZeroPosition = next.ZeroPosition;
        ZeroRotation = next.ZeroRotation;
        return;
    }

    CameraTransformInputs next = LiveInputs();
    next.ZeroPosition = targetPosition;
    // Refusing before PlatformMode and PlatformTarget are stored lets the next call try the
    // re-base again.
    if (!KeepsCameraFinite(next))
        return;
    PlatformMode = platform.PlatformMode;
    PlatformTarget = platform.PlatformTarget;
    // The camera stays where it is: the axis offset takes up the jump of the zero position.
    if (!AddPositionOffset(ZeroPosition - targetPosition))
        return;
    // Set only after the offset was taken, which needs the old position: going from 100 to 300
    // adds -200 along that axis.
    ZeroPosition = targetPosition;
    // Chosen so that target times offset gives the present zero rotation. For turns about one
    // axis, a target at 90 and a zero at 30 give -60; when the target turns to 100, the zero
    // follows to 40.
    PlatformRotationOffset = Inverse(targetRotation) * ZeroRotation;
    TESSALY_LOG(Level::Info, std::string("Target changed!"));
    PlatformRebasePending = 0;
}

bool CameraStateTracking::SetZeroTransform(const Vector& position, const Quaternion& rotation)
{
    if (Project.GetPlatformSettings().PlatformMode != PlatformSettings::NoPlatform)
        return false;
    CameraTransformInputs next = LiveInputs();
    next.ZeroPosition = position;
    // A non-finite rotation is passed on as it is, so that KeepsCameraFinite refuses it whatever
    // Normalized would make of it.
    next.ZeroRotation = IsFinite(rotation) ? Normalized(rotation) : rotation;
    if (!KeepsCameraFinite(next))
    {
        TESSALY_LOG(Level::Warning, "Ignored a zero transform that is not finite.");
        return false;
    }
    // Two separate statements, because joining the calls with || would skip the rotation whenever
    // the position had changed.
    const bool positionChanged = ReplaceIfDiffers(ZeroPosition, next.ZeroPosition);
    const bool rotationChanged = ReplaceIfDiffers(ZeroRotation, next.ZeroRotation);
    if (positionChanged || rotationChanged)
        Project.CountChange(ProjectSection::ZeroTransform);
    return true;
}

void CameraStateTracking::SetZeroToZero()
{
    PlatformSettings off = Project.GetPlatformSettings();
    off.PlatformMode = PlatformSettings::NoPlatform;
    Project.SetPlatformSettings(off);

    bool changed = ReplaceIfDiffers(ZeroPosition, Vector());
    changed |= ReplaceIfDiffers(ZeroRotation, Quaternion());
    changed |= ReplaceIfDiffers(TrackingLockDelta, Vector());
    changed |= ReplaceIfDiffers(LockedTrackingOffset, Vector());
    changed |= ReplaceIfDiffers(AxisLockDelta, Vector());
    changed |= ReplaceIfDiffers(LockedAxisOffset, Vector());
    changed |= ReplaceIfDiffers(RotationLockDelta, Rotator());
    changed |= ReplaceIfDiffers(LockedRotation, Rotator());
    if (changed)
        Project.CountChange(ProjectSection::ZeroTransform);
    // Forgetting the followed mode makes the first transform after platforming is switched on
    // again re-base, even for the same target.
    PlatformMode = 0;
}

void CameraStateTracking::SetGlobalRotationOffset(const Rotator& offset)
{
    SetRotationOffset(GlobalRotationOffset, offset);
}

void CameraStateTracking::SetLocalRotationOffset(const Rotator& offset)
{
    SetRotationOffset(LocalRotationOffset, offset);
}

void CameraStateTracking::ArriveAtRotation(const Rotator& localOffset, const Quaternion& rotation)
{
    // The local offset goes first: GlobalRotationOffsetComposing reads it from the object to solve
    // for the global one.
    SetRotationOffset(LocalRotationOffset, localOffset, false);
    SetRotationOffset(GlobalRotationOffset, GlobalRotationOffsetComposing(rotation), false);
}

void CameraStateTracking::SetRotationOffset(Rotator& stored, const Rotator& offset, bool keepLocked)
{
    const std::array<bool, 3> locked = RotationLocks(Global.GetAxisInputSettings());
    Rotator result = offset;
    // With only the pitch locked, stored (10, 20, 0) and offset (50, 60, 5) give (50, 20, 5). The
    // finite test comes after this, so a NaN given for a locked component does not refuse the
    // rest.
    for (size_t i = 0; i < RotationAxes.size(); ++i)
        if (keepLocked && locked[i])
            result.*RotationAxes[i] = stored.*RotationAxes[i];
    if (!IsFinite(result))
        return;
    // Over a base take the offsets only move when the additive Rotation setting adds live changes.
    if (Additive.Engaged && !Additive.AddsRotation)
        return;
    if (ReplaceIfDiffers(stored, result))
        Project.CountChange(ProjectSection::ZeroTransform);
}

}
