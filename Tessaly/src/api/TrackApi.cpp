/*
 * Exposes camera tracking to API callers: settings, the tracker's life cycle and pose, Vive
 * tracker selection, and the zero and offset transforms applied to the camera. Settings live in
 * Main's GlobalSettings and offsets in its CameraState, while tracker and platform calls are
 * forwarded to Main itself. Each TRACK_ function takes the core lock first, so a pair of values
 * read or written in one call belongs together. Pointers are tested before use, and a null output
 * is mostly just skipped.
 */
#include "Tessaly/API/TrackApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"

namespace Tessaly::API
{

namespace
{

// The caller must already hold the core lock, as this helper and the two after it take none.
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
    // The setter accepts only a whole TrackingSettings, so the current one is copied, one member
    // is swapped and the copy is handed back. With ComfortTilt as the field and 5 as the value,
    // the other members go back as they were read. The lock held by the caller keeps another
    // locked call from changing the settings between the read and the write.
    TrackingSettings tracking = Global().GetTrackingSettings();
    tracking.*field = *value;
    Global().SetTrackingSettings(tracking);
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
    // The caller gets its own pointer back, so a null argument comes back as null.
    return out;
}
// A handler of a function's try block can still use the parameters, which is why out can be
// returned here. Locals such as the lock are already destroyed by then.
TESSALY_API_CATCH(out)

bool TRACK_SetTrackerSettings(const TrackerSettings* in)
try
{
    CoreLock lock;
    return in != nullptr && Main::Get().SetTrackerSettings(*in);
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
    return static_cast<uint8_t>(Main::Get().GetTrackerConnectionState());
}
TESSALY_API_CATCH(0)

bool TRACK_GetTrackingTransform(Vector* position, Rotator* rotation)
try
{
    CoreLock lock;
    // The pose is read through this pointer while the lock is held, and the pointer does not leave
    // the function.
    const Tracker* tracker = Main::Get().GetTracker();
    if (tracker == nullptr)
        return false;
    // Either output may be null, so a caller can ask for the position or the rotation alone. The
    // result is true even if both are null, which makes the call a test for a tracker.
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
    // Position and rotation are required together; a pose with one half missing is refused before
    // anything is updated.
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
    // The timecode is optional, and a default-constructed one takes its place when the pointer is
    // null.
    return Main::Get().UpdateLiveLinkTracker(*position, *rotation, seconds, timecode ? *timecode : Timecode());
}
TESSALY_API_CATCH(false)

bool TRACK_GetViveTrackerCount(uint16_t* out)
try
{
    CoreLock lock;
    uint16_t count = 0;
    const bool found = Main::Get().GetViveTrackerCount(count);
    // The caller's value is overwritten only on success, so after false it still holds what it
    // held before.
    if (out && found)
        *out = count;
    return found;
}
TESSALY_API_CATCH(false)

bool TRACK_GetViveTrackerIDByIndex(String* out, uint16_t index)
try
{
    CoreLock lock;
    // Gives the lookup somewhere to write when out is null, so the call can also serve just to
    // check an index.
    String unused;
    return Main::Get().GetViveTrackerID(index, out ? *out : unused);
}
TESSALY_API_CATCH(false)

bool TRACK_GetActiveViveTrackerIndex(uint16_t* out)
try
{
    CoreLock lock;
    uint16_t index = 0;
    const bool found = Main::Get().GetActiveViveTrackerIndex(index);
    // Unlike the tracker count, this is written even when nothing was found, so callers must go by
    // the returned bool. An index of 0 can be a real answer or merely the starting value.
    if (out)
        *out = index;
    return found;
}
TESSALY_API_CATCH(false)

bool TRACK_SetActiveViveTrackerIndex(uint16_t index)
try
{
    CoreLock lock;
    return Main::Get().SetActiveViveTrackerIndex(index);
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
    return Camera().SetZeroTransform(*position, *rotation);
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
    // The cast keeps the bit pattern, so a mask of -1 arrives with all 32 bits set.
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
    // Only the low eight bits of space survive the cast: 256 becomes 0 and -1 becomes 255. The
    // offset goes in as a local copy, which leaves the caller's const vector untouched whatever
    // the callee does to its argument.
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
    CoreLock lock;
    // The outer lock joins the three steps below, so no other locked call sees the rotation half
    // reset. Each step takes the core lock again, which relies on CoreLock being re-entrant on one
    // thread.
    const Rotator zero;
    TRACK_SetLocalRotationOffset(&zero);
    TRACK_SetGlobalRotationOffset(&zero);
    // The mask limits only this step; the two rotation offsets above are reset whatever its value.
    TRACK_ClearTrackingOffset(axisMask);
}
TESSALY_API_CATCH_VOID

void TRACK_UpdatePlatformTarget(const Vector* position, const Quaternion* rotation)
try
{
    CoreLock lock;
    // With either pointer null the update is dropped, and the void result does not tell the
    // caller.
    if (position && rotation)
        Camera().ReceivePlatformingTransform(*position, *rotation);
}
TESSALY_API_CATCH_VOID

void TRACK_SetPlatformTarget(const PlatformSettings* in)
try
{
    CoreLock lock;
    if (in)
        Main::Get().SetPlatformTarget(*in);
}
TESSALY_API_CATCH_VOID

void TRACK_GetPlatformTarget(PlatformSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Main::Get().GetPlatformTarget();
}
TESSALY_API_CATCH_VOID

}
