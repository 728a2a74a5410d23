#pragma once

#include <cstdint>

#include "Tessaly/Export.h"
#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/Maths.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/String.h"
#include "Tessaly/Timecode.h"
#include "Tessaly/TrackerSettings.h"

// The tracking side of the core: the per-user tracking settings, the running tracker, the
// camera's zero transform and offsets, the project's platforming, and the entry points
// through which the engine pushes poses. Setters store only real changes; the files are
// written at the next MAIN_Update.
namespace Tessaly::API
{

TESSALY_C_API void TRACK_GetScalingSettings(ScalingSettings* out);
// Negative scale components become 0.
TESSALY_C_API void TRACK_SetScalingSettings(const ScalingSettings* in);
TESSALY_C_API void TRACK_GetTrackingSettings(TrackingSettings* out);
TESSALY_C_API void TRACK_SetTrackingSettings(const TrackingSettings* in);
TESSALY_C_API void TRACK_GetComfortTilt(float* out);
TESSALY_C_API void TRACK_GetUpOrientation(float* out);
TESSALY_C_API void TRACK_SetComfortTilt(const float* tilt);
TESSALY_C_API void TRACK_SetUpOrientation(const float* angle);
TESSALY_C_API void TRACK_GetAxisInputSettings(AxisInputSettings* out);
// Newly locked axes hold the camera where it is.
TESSALY_C_API void TRACK_SetAxisInputSettings(const AxisInputSettings* in);
TESSALY_C_API TrackerSettings* TRACK_GetTrackerSettings(TrackerSettings* out);
// Refused while a tracker is connected.
TESSALY_C_API bool TRACK_SetTrackerSettings(const TrackerSettings* in);

TESSALY_C_API bool TRACK_Startup();
TESSALY_C_API void TRACK_Shutdown();
// 0 none, 1 not connected, 2 connected.
TESSALY_C_API uint8_t TRACK_GetConnectionState();
TESSALY_C_API bool TRACK_GetTrackingTransform(Vector* position, Rotator* rotation);
// Poses from the engine, time in seconds; false unless that tracker runs.
TESSALY_C_API bool TRACK_UpdateCustomTracker(const Vector* position, const Rotator* rotation, double seconds);
TESSALY_C_API bool TRACK_UpdateLiveLinkTracker(const Vector* position, const Rotator* rotation, double seconds,
                                               const Timecode* timecode);

// The trackers listed by the tracker service; each works only while the Vive tracker runs.
TESSALY_C_API bool TRACK_GetViveTrackerCount(uint16_t* out);
TESSALY_C_API bool TRACK_GetViveTrackerIDByIndex(String* out, uint16_t index);
TESSALY_C_API bool TRACK_GetActiveViveTrackerIndex(uint16_t* out);
TESSALY_C_API bool TRACK_SetActiveViveTrackerIndex(uint16_t index);

TESSALY_C_API void TRACK_GetZeroTransform(Vector* position, Quaternion* rotation);
// The rotation is normalised (a zero one becomes the identity); false while platforming.
TESSALY_C_API bool TRACK_SetZeroTransform(const Vector* position, const Quaternion* rotation);
TESSALY_C_API void TRACK_SetZeroToZero();
// Bits 0 to 2 keep the X, Y and Z parts of the tracking offset, bit 3 keeps all of it.
TESSALY_C_API void TRACK_ClearTrackingOffset(int32_t axisMask);
TESSALY_C_API void TRACK_ClearAxisInputOffset();
// Space: 0 local, 1 local up-aligned, 2 global.
TESSALY_C_API void TRACK_AddAxisInputOffset(int32_t space, const Vector* offset, bool scaleByTrackingToWorldUnits,
                                            bool scaleByJoystickSpeed);
TESSALY_C_API void TRACK_GetLocalRotationOffset(Rotator* out);
TESSALY_C_API void TRACK_GetGlobalRotationOffset(Rotator* out);
TESSALY_C_API void TRACK_SetLocalRotationOffset(const Rotator* in);
TESSALY_C_API void TRACK_SetGlobalRotationOffset(const Rotator* in);
// Both rotation offsets to zero, then TRACK_ClearTrackingOffset with the mask.
TESSALY_C_API void TRACK_ResetRotation(int32_t axisMask);

// The platform target actor's world transform, every frame while platforming.
TESSALY_C_API void TRACK_UpdatePlatformTarget(const Vector* position, const Quaternion* rotation);
TESSALY_C_API void TRACK_SetPlatformTarget(const PlatformSettings* in);
TESSALY_C_API void TRACK_GetPlatformTarget(PlatformSettings* out);

}
