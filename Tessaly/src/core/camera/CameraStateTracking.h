#pragma once

#include <array>
#include <cstdint>

#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/Maths.h"
#include "Tessaly/SceneRecords.h"
#include "core/camera/TrackerPose.h"

namespace Tessaly
{

class GlobalSettings;
class ProjectSettings;

struct CameraTransform
{
    Vector Position;
    Quaternion Rotation;
};

// Everything a camera transform is composed of.
struct CameraTransformInputs
{
    Vector ZeroPosition;
    Quaternion ZeroRotation;
    Vector AxisOffset;
    Vector TrackingOffset;
    Quaternion TrackedRotation;
    Rotator GlobalRotationOffset;
    Rotator LocalRotationOffset;
    float UpOrientation = 0.0f; // degrees of yaw added to the global rotation offset
    float ComfortTilt = 0.0f;   // degrees of pitch added to the local rotation offset
};

// What a take records of the camera at its start. The rotation offsets have yaw and pitch
// exchanged, as keyframes and snapshots hold them.
struct TakeStartState
{
    Vector ZeroPosition;
    Quaternion ZeroRotation;
    Vector AxisOffset;
    Rotator GlobalRotationOffset;
    Rotator LocalRotationOffset;
    float UpOrientation = 0.0f;
    float ComfortTilt = 0.0f;
};

// Keyframes and snapshots keep rotation offsets as (pitch, yaw, roll); this turns them either way.
inline Rotator ExchangeYawAndPitch(const Rotator& rotator)
{
    return {rotator.Pitch, rotator.Yaw, rotator.Roll};
}

// What an additive take, armed or previewed over the reviewed base take, changes in the live
// camera. Main refreshes it every frame and whenever the additive state changes, so camera state
// tracking never reaches for a take itself.
struct AdditiveCamera
{
    // Armed or previewed, with the base take there.
    bool Engaged = false;
    // Armed: the up orientation and comfort tilt follow the base take.
    bool Armed = false;
    float UpOrientation = 0.0f;
    float ComfortTilt = 0.0f;
    // The base take's rotation offsets at its start, yaw first.
    Rotator BaseGlobalRotationOffset;
    Rotator BaseLocalRotationOffset;
    // The tracked rotation the additive state stored for the base take.
    Quaternion BaseTrackedRotation;
    // The additive Rotation setting adds live changes.
    bool AddsRotation = false;
};

// Turns the zero transform, the tracker's samples, joystick movement, the rotation offsets, the
// axis locks and the global tracking settings into the live camera transform. The zero transform
// and the rotation offsets belong to the project: their changes are counted in its store.
// The state is public because the C API, the per-frame update and additive recording work on it
// directly. Callers hold the core lock.
class CameraStateTracking
{
public:
    CameraStateTracking(const GlobalSettings& global, ProjectSettings& project);
    CameraStateTracking(const CameraStateTracking&) = delete;
    CameraStateTracking& operator=(const CameraStateTracking&) = delete;

    // The object's own state with the global up orientation and comfort tilt.
    CameraTransformInputs LiveInputs() const;
    // Locked location axes take their held values, unlocked ones add the delta they kept; the
    // deltas themselves are only read, so evaluating takes never moves the live camera.
    CameraTransform ComputeCameraTransform(const CameraTransformInputs& inputs) const;
    // The live camera: re-bases the lock deltas on the live offsets first.
    CameraTransform GetCameraTransform();
    // A recorded pose in the live zero transform and rotation offsets.
    CameraTransform GetCameraTransform(const Quaternion& trackedRotation, const Vector& trackingOffset,
                                       const Vector& axisOffset) const;

    // No input is taken that would leave the camera state non-finite: the previous state is kept
    // and the input refused, for a NaN as for a finite value that overflows on the way.
    // False, and nothing changes, for such a sample.
    bool UpdateFromTracker(const TrackerPose& pose);

    // Moves the zero transform with the platform target, re-basing when the target changed.
    void ReceivePlatformingTransform(const Vector& targetPosition, const Quaternion& targetRotation);
    // The rotation is normalised ((0,0,0,0) gives the identity). Refused while the project's
    // platform mode is not 0, and for a non-finite transform.
    bool SetZeroTransform(const Vector& position, const Quaternion& rotation);
    // Also switches platforming off. The tracking and axis offsets stay.
    void SetZeroToZero();

    // The movement is taken in the space, scaled and returned through the argument as it was
    // added (zero when refused); locked location axes do not move.
    void AddAxisInputOffset(Vector& movement, uint8_t space, bool useTrackingToWorldUnits, bool useJoystickSpeed);
    // A movement in the world, added to the axis offset in the camera space.
    bool AddPositionOffset(const Vector& offset);
    void ClearOffsets();
    static constexpr uint32_t KeepWholeTrackedPosition = 8;
    // Keep mask: 8 keeps the tracked position whole, else bits 0 to 2 keep X, Y and Z; only once a
    // sample was taken. The next sample starts a new movement.
    void ClearTrackingOffset(uint32_t keepMask);
    // The same for the tracked position and the location locks' held values alone: the tracked
    // rotation and what the rotation locks hold stay, so an unmoved tracker's next sample turns
    // the camera nowhere.
    void ClearTrackedMovement(uint32_t keepMask);
    // The operator's clear also lets go of every axis lock, through the store that holds them;
    // loading a project does not, so the per-user locks survive it.
    void ReleaseAxisLocks(GlobalSettings& lockStore);

    // Components whose rotation lock is on keep their stored value.
    void SetGlobalRotationOffset(const Rotator& offset);
    // The global rotation offset with which the live camera's other inputs compose to the rotation.
    Rotator GlobalRotationOffsetComposing(const Quaternion& rotation) const;
    void SetLocalRotationOffset(const Rotator& offset);
    // Both offsets whole, whatever the rotation locks: the local one given, the global one that
    // composes the live camera to the rotation. The locks hold the camera from there on.
    void ArriveAtRotation(const Rotator& localOffset, const Quaternion& rotation);

    // Called before the store takes new locks: newly locked axes hold their effective values,
    // released ones drop them. The deltas stay, so a released axis continues from where it was held.
    void RebaseAxisLocks(const AxisInputSettings& previous, const AxisInputSettings& next);

    TakeStartState GetTakeStartState() const;

    Vector ZeroPosition;
    Quaternion ZeroRotation;
    uint8_t PlatformMode = 0;
    SceneObject PlatformTarget;
    // Forces the next platform transform to re-base.
    uint8_t PlatformRebasePending = 0;
    Quaternion PlatformRotationOffset;
    uint8_t HasPreviousSample = 0;
    Vector PreviousTrackedPosition; // tracker units
    Vector TrackingOffset;          // world units, camera space
    Quaternion TrackedRotation;
    Vector AxisOffset;
    Rotator GlobalRotationOffset;
    Rotator LocalRotationOffset;
    Rotator TrackedRotator;
    Vector LockedTrackingOffset;
    Vector TrackingLockDelta;
    Rotator LockedRotation;
    Rotator RotationLockDelta; // only the yaw is kept: pitch and roll snap back when released
    Vector LockedAxisOffset;
    Vector AxisLockDelta;
    // Set while a take is reviewed without an additive take armed or previewed: the location
    // locks then neither hold nor re-base.
    bool LocationLocksSuspended = false;
    AdditiveCamera Additive;

private:
    static constexpr std::array<float Vector::*, 3> LocationAxes{&Vector::x, &Vector::y, &Vector::z};
    static constexpr std::array<float Rotator::*, 3> RotationAxes{&Rotator::Yaw, &Rotator::Pitch, &Rotator::Roll};
    static std::array<bool, 3> LocationLocks(const AxisInputSettings& settings);
    static std::array<bool, 3> RotationLocks(const AxisInputSettings& settings);
    static Quaternion LocalRotation(const CameraTransformInputs& inputs);
    static Quaternion ComposeRotation(const CameraTransformInputs& inputs);
    // The inputs with an armed additive take's up orientation and comfort tilt.
    CameraTransformInputs ComposedInputs(const CameraTransformInputs& given) const;
    bool KeepsCameraFinite(const CameraTransformInputs& inputs) const;

    void UpdateLockDeltas(const Vector& trackingOffset, const Vector& axisOffset);
    Rotator ApplyRotationLocks(const Rotator& incoming);
    void SetRotationOffset(Rotator& stored, const Rotator& offset, bool keepLocked = true);

    const GlobalSettings& Global;
    ProjectSettings& Project;
};

}
