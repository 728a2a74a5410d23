/*
 * Keeps the zero transform that the tracked pose is placed in, set either by hand or by a followed
 * platform target. While a platform mode is on, ReceivePlatformingTransform owns the zero and
 * SetZeroTransform refuses. A new mode or target is first rebased, and later calls then follow it.
 * Setters count a project change only when a stored value really differs.
 */
#include "core/CameraStateTracking.h"

#include <string>

#include "core/GlobalSettings.h"
#include "core/Log.h"
#include "core/ProjectSettings.h"
#include "core/QuaternionInverse.h"

namespace Tessaly
{

namespace
{

constexpr uint8_t FollowLocationAndRotation = 2;

// Exact comparison on purpose: a NaN always counts as a change.
bool Differs(const Vector& a, const Vector& b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

bool Differs(const Quaternion& a, const Quaternion& b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w;
}

bool Differs(const Rotator& a, const Rotator& b)
{
    return a.Yaw != b.Yaw || a.Pitch != b.Pitch || a.Roll != b.Roll;
}

template <typename T>
bool Replace(T& stored, const T& value)
{
    if (!Differs(stored, value))
        return false;
    stored = value;
    return true;
}

}

void CameraStateTracking::ReceivePlatformingTransform(const Vector& targetPosition, const Quaternion& targetRotation)
{
    const PlatformSettings& platform = Project.Platforming;
    if (platform.PlatformMode == 0)
        return;

    // A pending rebase takes the long way below even when mode and target are unchanged.
    if (platform.PlatformMode == PlatformMode && platform.PlatformTarget == PlatformTarget && !PlatformRebasePending)
    {
        ZeroPosition = targetPosition;
        ZeroRotation =
            PlatformMode == FollowLocationAndRotation ? targetRotation * PlatformRotationOffset : Quaternion();
        return;
    }

    PlatformMode = platform.PlatformMode;
    PlatformTarget = platform.PlatformTarget;
    // The camera stays where it is: the axis offset takes up the jump of the zero position.
    AddPositionOffset(ZeroPosition - targetPosition);
    // Has to follow the offset above, which needs the old zero: moving from 10 to a target at 4
    // adds 6 to the offset.
    ZeroPosition = targetPosition;
    // Solved for the follow branch: targetRotation * PlatformRotationOffset gives the present
    // ZeroRotation again, so attaching does not turn the camera.
    PlatformRotationOffset = Inverse(targetRotation) * ZeroRotation;
    TESSALY_LOG(Level::Info, std::string("Target changed!"));
    PlatformRebasePending = 0;
}

// True means accepted, even when both values were already stored.
bool CameraStateTracking::SetZeroTransform(const Vector& position, const Quaternion& rotation)
{
    if (Project.Platforming.PlatformMode != 0)
        return false;
    const bool positionChanged = Replace(ZeroPosition, position);
    const bool rotationChanged = Replace(ZeroRotation, rotation);
    if (positionChanged || rotationChanged)
        Project.CountChange(ProjectSection::ZeroTransform);
    return true;
}

void CameraStateTracking::SetZeroToZero()
{
    if (Project.Platforming.PlatformMode != 0)
    {
        Project.Platforming.PlatformMode = 0;
        Project.CountChange(ProjectSection::Platform);
        Fire(Project.OnPlatformSettingsModified);
    }

    // The |= runs every Replace; a short-circuiting || would stop at the first change and leave
    // the later values as they were.
    bool changed = Replace(ZeroPosition, Vector());
    changed |= Replace(ZeroRotation, Quaternion());
    changed |= Replace(TrackingLockDelta, Vector());
    changed |= Replace(LockedTrackingOffset, Vector());
    changed |= Replace(AxisLockDelta, Vector());
    changed |= Replace(LockedAxisOffset, Vector());
    changed |= Replace(RotationLockDelta, Rotator());
    changed |= Replace(LockedRotation, Rotator());
    if (changed)
        Project.CountChange(ProjectSection::ZeroTransform);
    // Forgetting the followed mode makes the next platform mode count as new, so it is rebased
    // first.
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

void CameraStateTracking::SetRotationOffset(Rotator& stored, const Rotator& offset)
{
    // A locked axis keeps its stored value: with only yaw locked, stored yaw 10 and a given yaw of
    // 30 leave 10, while pitch and roll are taken over.
    const std::array<bool, 3> locked = RotationLocks(Global.GetAxisInputSettings());
    Rotator result = offset;
    for (size_t i = 0; i < RotationAxes.size(); ++i)
        if (locked[i])
            result.*RotationAxes[i] = stored.*RotationAxes[i];
    if (Replace(stored, result))
        Project.CountChange(ProjectSection::ZeroTransform);
}

}
