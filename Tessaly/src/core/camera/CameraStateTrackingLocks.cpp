/*
 * Captures, clears and releases what the axis locks hold. A held value is taken from the current
 * state when a lock goes on, and the clearing methods reset held values and deltas together with
 * the offsets, since a stale one would still place the camera.
 */
#include "core/camera/CameraStateTracking.h"

#include "core/settings/GlobalSettings.h"

namespace Tessaly
{

void CameraStateTracking::RebaseAxisLocks(const AxisInputSettings& previous, const AxisInputSettings& next)
{
    const std::array<bool, 3> wasLocked = LocationLocks(previous);
    const std::array<bool, 3> locks = LocationLocks(next);
    for (size_t i = 0; i < LocationAxes.size(); ++i)
    {
        if (wasLocked[i] == locks[i])
            continue;
        const auto component = LocationAxes[i];
        // With an offset of 10 and a kept delta of 5 the axis is held at 15, its effective value,
        // so locking does not move it.
        LockedTrackingOffset.*component = locks[i] ? TrackingOffset.*component + TrackingLockDelta.*component : 0.0f;
        LockedAxisOffset.*component = locks[i] ? AxisOffset.*component + AxisLockDelta.*component : 0.0f;
    }

    const std::array<bool, 3> wasRotationLocked = RotationLocks(previous);
    const std::array<bool, 3> rotationLocks = RotationLocks(next);
    // TrackedRotator already includes the yaw delta, so none is added here.
    for (size_t i = 0; i < RotationAxes.size(); ++i)
        if (wasRotationLocked[i] != rotationLocks[i])
            LockedRotation.*RotationAxes[i] = rotationLocks[i] ? TrackedRotator.*RotationAxes[i] : 0.0f;
}

void CameraStateTracking::ClearTrackingOffset(uint32_t keepMask)
{
    ClearTrackedMovement(keepMask);
    TrackedRotation = Quaternion();
    TrackedRotator = Rotator();
    LockedRotation = Rotator();
    RotationLockDelta = Rotator();
}

void CameraStateTracking::ClearTrackedMovement(uint32_t keepMask)
{
    // Worked out before HasPreviousSample is reset below. After a sample, a mask of 5 has bits 0
    // and 2 set, so X and Z stay and Y goes to 0.
    const bool keepAny = keepMask != 0 && HasPreviousSample;
    if (!(keepAny && (keepMask & KeepWholeTrackedPosition)))
    {
        for (size_t i = 0; i < LocationAxes.size(); ++i)
        {
            if (keepAny && (keepMask & (1u << i)))
                continue;
            TrackingOffset.*LocationAxes[i] = 0.0f;
            PreviousTrackedPosition.*LocationAxes[i] = 0.0f;
        }
    }

    HasPreviousSample = 0;
    LockedTrackingOffset = Vector();
    TrackingLockDelta = Vector();
    LockedAxisOffset = Vector();
    AxisLockDelta = Vector();
}

void CameraStateTracking::ReleaseAxisLocks(GlobalSettings& lockStore)
{
    // Global is const in this class, so the writable store comes in as the argument.
    AxisInputSettings released = lockStore.GetAxisInputSettings();
    released.SetLocks(AxisLockSettings());
    lockStore.SetAxisInputSettings(released);
}

void CameraStateTracking::ClearOffsets()
{
    AxisOffset = Vector();
    LockedAxisOffset = Vector();
    AxisLockDelta = Vector();
}

}
