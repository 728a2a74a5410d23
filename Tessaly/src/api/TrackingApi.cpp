/*
 * Serves the tracking side of the API under the core lock: settings, tracker start and stop, pose
 * input and output, zero and rotation offsets, and the platform target. Data sits in three places
 * reached through Main, namely the global settings, the camera state and the project. Some rules
 * are enforced right here before a value is stored: tracker settings change only while there is no
 * connection, platform settings only outside additive recording, and a zero rotation is normalized
 * first. The Vive tracker calls report failure in every case.
 */
#include "Tessaly/API/TrackingApi.h"

#include <cmath>

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Log.h"
#include "core/Main.h"

namespace Tessaly::API
{

namespace
{

// These accessors take no lock of their own; the API functions lock before they use them.
GlobalSettings& Global()
{
    return Main::Get().Global();
}

CameraStateTracking& Camera()
{
    return Main::Get().CameraState;
}

// The tracking settings with one float replaced; stored only when it changes something.
void SetTrackingValue(float TrackingSettings::*field, const float* value)
{
    if (value == nullptr)
        return;
    // Replacing one member takes a read, a change to the copy and a store of the whole struct. The
    // pointer to member lets ComfortTilt and UpOrientation share these steps. The caller's lock
    // has to span all of them, or a change made by another thread in between would be overwritten
    // with old values.
    TrackingSettings tracking = Global().GetTrackingSettings();
    tracking.*field = *value;
    Global().SetTrackingSettings(tracking);
}

// Scales a quaternion to unit length. For example (0, 0, 3, 4) has length 5 and becomes (0, 0,
// 0.6, 0.8).
Quaternion Normalized(const Quaternion& rotation)
{
    const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z +
                                   rotation.w * rotation.w);
    // Written as a negated comparison so that NaN is caught as well as 0, since any comparison
    // with NaN is false. Both cases fall back to a default Quaternion and avoid dividing by such a
    // length.
    if (!(length > 0.0f))
        return Quaternion();
    Quaternion unit;
    unit.x = rotation.x / length;
    unit.y = rotation.y / length;
    unit.z = rotation.z / length;
    unit.w = rotation.w / length;
    return unit;
}

// The Vive tracker list comes with the tracker service; until then no tracker is a Vive one,
// and asking for the tracker only says so when there is none at all.
void LookForViveTracker()
{
    // The returned tracker is dropped on purpose; the call is made for its side effect alone.
    Main::Get().GetTracker();
}

}

void TRACK_GetScalingSettings(ScalingSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Global().GetScalingSettings();
}
TESSALY_API_CATCH_VOID

void TRACK_SetScalingSettings(const ScalingSettings* in)
try
{
    CoreLock lock;
    if (in)
        Global().SetScalingSettings(*in);
}
TESSALY_API_CATCH_VOID

void TRACK_GetTrackingSettings(TrackingSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Global().GetTrackingSettings();
}
TESSALY_API_CATCH_VOID

void TRACK_SetTrackingSettings(const TrackingSettings* in)
try
{
    CoreLock lock;
    if (in)
        Global().SetTrackingSettings(*in);
}
TESSALY_API_CATCH_VOID

void TRACK_GetComfortTilt(float* out)
try
{
    CoreLock lock;
    if (out)
        *out = Global().GetTrackingSettings().ComfortTilt;
}
TESSALY_API_CATCH_VOID

void TRACK_GetUpOrientation(float* out)
try
{
    CoreLock lock;
    if (out)
        *out = Global().GetTrackingSettings().UpOrientation;
}
TESSALY_API_CATCH_VOID

void TRACK_SetComfortTilt(const float* tilt)
try
{
    CoreLock lock;
    SetTrackingValue(&TrackingSettings::ComfortTilt, tilt);
}
TESSALY_API_CATCH_VOID

void TRACK_SetUpOrientation(const float* angle)
try
{
    CoreLock lock;
    SetTrackingValue(&TrackingSettings::UpOrientation, angle);
}
TESSALY_API_CATCH_VOID

void TRACK_GetAxisInputSettings(AxisInputSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Global().GetAxisInputSettings();
}
TESSALY_API_CATCH_VOID

void TRACK_SetAxisInputSettings(const AxisInputSettings* in)
try
{
    CoreLock lock;
    if (in)
        Global().SetAxisInputSettings(*in);
}
TESSALY_API_CATCH_VOID

TrackerSettings* TRACK_GetTrackerSettings(TrackerSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Global().GetTrackerSettings();
    // Returns the argument itself, null included, and the handler below returns the same pointer
    // after an exception.
    return out;
}
TESSALY_API_CATCH(out)

bool TRACK_SetTrackerSettings(const TrackerSettings* in)
try
{
    CoreLock lock;
    // A null pointer is refused first and without a log line, so the warning below always concerns
    // the connection state.
    if (in == nullptr)
        return false;
    // Any state other than None blocks the change, not just an established connection. The stored
    // settings then stay as they were, and the caller has to shut the tracker down before trying
    // again.
    if (Main::Get().GetTrackerConnectionState() != ConnectionState::None)
    {
        TESSALY_LOG(Level::Warning, "Cannot change networking setting while Tracking system is running...");
        return false;
    }
    Global().SetTrackerSettings(*in);
    return true;
}
TESSALY_API_CATCH(false)

bool TRACK_Startup()
try
{
    CoreLock lock;
    return Main::Get().StartTracker();
}
TESSALY_API_CATCH(false)

void TRACK_Shutdown()
try
{
    CoreLock lock;
    Main::Get().ShutdownTracker();
}
TESSALY_API_CATCH_VOID

uint8_t TRACK_GetConnectionState()
try
{
    CoreLock lock;
    // Callers receive the enum's underlying number, so renumbering ConnectionState would change
    // what they see. An exception is reported as 0.
    return static_cast<uint8_t>(Main::Get().GetTrackerConnectionState());
}
TESSALY_API_CATCH(0)

bool TRACK_GetTrackingTransform(Vector* position, Rotator* rotation)
try
{
    CoreLock lock;
    const Tracker* tracker = Main::Get().GetTracker();
    if (tracker == nullptr)
        return false;
    // Each output is optional on its own, and neither is written when there is no tracker.
    if (position)
        *position = tracker->Pose.Position;
    if (rotation)
        *rotation = tracker->Pose.Rotation;
    return true;
}
TESSALY_API_CATCH(false)

bool TRACK_UpdateCustomTracker(const Vector* position, const Rotator* rotation, double seconds)
try
{
    CoreLock lock;
    // Both halves of the pose must be present, otherwise nothing is passed on.
    if (position == nullptr || rotation == nullptr)
        return false;
    return Main::Get().UpdateCustomTracker(*position, *rotation, seconds);
}
TESSALY_API_CATCH(false)

bool TRACK_UpdateLiveLinkTracker(const Vector* position, const Rotator* rotation, double seconds,
                                 const Timecode* timecode)
try
{
    CoreLock lock;
    if (position == nullptr || rotation == nullptr)
        return false;
    // A caller without a timecode may pass null, and a default Timecode is sent instead.
    return Main::Get().UpdateLiveLinkTracker(*position, *rotation, seconds, timecode ? *timecode : Timecode());
}
TESSALY_API_CATCH(false)

void PLT_SetPlatformID(const uint8_t* id)
try
{
    CoreLock lock;
    if (id)
        Main::Get().PlatformID = *id;
}
TESSALY_API_CATCH_VOID

bool TRACK_GetViveTrackerCount(uint16_t*)
try
{
    CoreLock lock;
    // The parameter is unnamed and never written, so the caller's count keeps its old value.
    LookForViveTracker();
    return false;
}
TESSALY_API_CATCH(false)

bool TRACK_GetViveTrackerIDByIndex(String*, uint16_t)
try
{
    CoreLock lock;
    LookForViveTracker();
    TESSALY_LOG(Level::Warning, "Trying to get tracker ID without a valid Vive Tracker.");
    return false;
}
TESSALY_API_CATCH(false)

bool TRACK_GetActiveViveTrackerIndex(uint16_t* out)
try
{
    CoreLock lock;
    // The zero is written before the lookup, so the caller has a defined index even though the
    // call returns false.
    if (out)
        *out = 0;
    LookForViveTracker();
    TESSALY_LOG(Level::Warning, "Trying to get active Vive tracker index while in the wrong mode.");
    return false;
}
TESSALY_API_CATCH(false)

bool TRACK_SetActiveViveTrackerIndex(uint16_t)
try
{
    CoreLock lock;
    LookForViveTracker();
    TESSALY_LOG(Level::Warning, "Trying to set active Vive tracker index while in the wrong mode.");
    return false;
}
TESSALY_API_CATCH(false)

void TRACK_GetZeroTransform(Vector* position, Quaternion* rotation)
try
{
    CoreLock lock;
    if (position)
        *position = Camera().ZeroPosition;
    if (rotation)
        *rotation = Camera().ZeroRotation;
}
TESSALY_API_CATCH_VOID

bool TRACK_SetZeroTransform(const Vector* position, const Quaternion* rotation)
try
{
    CoreLock lock;
    if (position == nullptr || rotation == nullptr)
        return false;
    // Callers may pass a rotation of any length: (0, 0, 0, 2) is stored as (0, 0, 0, 1), and an
    // all-zero one as the default Quaternion. The result is whatever SetZeroTransform reports.
    return Camera().SetZeroTransform(*position, Normalized(*rotation));
}
TESSALY_API_CATCH(false)

void TRACK_SetZeroToZero()
try
{
    CoreLock lock;
    Camera().SetZeroToZero();
}
TESSALY_API_CATCH_VOID

void TRACK_ClearTrackingOffset(int32_t axisMask)
try
{
    CoreLock lock;
    // The signed mask is reinterpreted as unsigned bits, so -1 selects every bit. The axis locks
    // are released afterwards whatever the mask holds.
    Camera().ClearTrackingOffset(static_cast<uint32_t>(axisMask));
    Camera().ReleaseAxisLocks(Global());
}
TESSALY_API_CATCH_VOID

void TRACK_ClearAxisInputOffset()
try
{
    CoreLock lock;
    Camera().ClearOffsets();
}
TESSALY_API_CATCH_VOID

void TRACK_AddAxisInputOffset(int32_t space, const Vector* offset, bool scaleByTrackingToWorldUnits,
                              bool scaleByJoystickSpeed)
try
{
    CoreLock lock;
    if (offset == nullptr)
        return;
    Vector movement = *offset;
    // The narrowing cast keeps just the low byte of space, so 257 would arrive as 1. No range
    // check is made before it.
    Camera().AddAxisInputOffset(movement, static_cast<uint8_t>(space), scaleByTrackingToWorldUnits,
                                scaleByJoystickSpeed);
}
TESSALY_API_CATCH_VOID

void TRACK_GetLocalRotationOffset(Rotator* out)
try
{
    CoreLock lock;
    if (out)
        *out = Camera().LocalRotationOffset;
}
TESSALY_API_CATCH_VOID

void TRACK_GetGlobalRotationOffset(Rotator* out)
try
{
    CoreLock lock;
    if (out)
        *out = Camera().GlobalRotationOffset;
}
TESSALY_API_CATCH_VOID

void TRACK_SetLocalRotationOffset(const Rotator* in)
try
{
    CoreLock lock;
    if (in)
        Camera().SetLocalRotationOffset(*in);
}
TESSALY_API_CATCH_VOID

void TRACK_SetGlobalRotationOffset(const Rotator* in)
try
{
    CoreLock lock;
    if (in)
        Camera().SetGlobalRotationOffset(*in);
}
TESSALY_API_CATCH_VOID

void TRACK_ResetRotation(int32_t axisMask)
try
{
    // Holding the lock across all three calls makes the reset one step for other threads. The
    // nested calls lock again, so this depends on CoreLock allowing the same thread in more than
    // once.
    CoreLock lock;
    const Rotator zero;
    TRACK_SetLocalRotationOffset(&zero);
    TRACK_SetGlobalRotationOffset(&zero);
    TRACK_ClearTrackingOffset(axisMask);
}
TESSALY_API_CATCH_VOID

void TRACK_UpdatePlatformTarget(const Vector* position, const Quaternion* rotation)
try
{
    CoreLock lock;
    // Both pointers are needed; if one is missing, the platform transform is left as it is.
    if (position && rotation)
        Camera().ReceivePlatformingTransform(*position, *rotation);
}
TESSALY_API_CATCH_VOID

void TRACK_SetPlatformTarget(const PlatformSettings* in)
try
{
    CoreLock lock;
    if (in == nullptr)
        return;
    Main& main = Main::Get();
    // Either condition is enough to refuse, so a preview blocks the change just as an active
    // additive session does. The caller learns of it only through the log, because the function
    // returns nothing.
    if (main.IsAdditiveActive() || main.IsAdditiveInPreview())
    {
        TESSALY_LOG(Level::Warning, "Cannot change platform target whilst in Additive Recording mode.");
        return;
    }
    main.Project().SetPlatformSettings(*in);
}
TESSALY_API_CATCH_VOID

void TRACK_GetPlatformTarget(PlatformSettings* out)
try
{
    CoreLock lock;
    // Reading has no such restriction, so the target can be queried during additive recording too.
    if (out)
        *out = Main::Get().Project().Platforming;
}
TESSALY_API_CATCH_VOID

}
