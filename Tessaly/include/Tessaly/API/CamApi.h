#pragma once

#include <cstdint>

#include "Tessaly/AnimationState.h"
#include "Tessaly/Export.h"
#include "Tessaly/Maths.h"
#include "Tessaly/ProjectRecords.h"

// The live camera: the project's camera selection and focus, the lens values, and the
// whole evaluated state the host applies to its cine camera every frame.
namespace Tessaly::API
{

TESSALY_C_API FocusSettings* CAM_GetFocusSettings(FocusSettings* out);
TESSALY_C_API void CAM_SetFocusSettings(const FocusSettings* in);
// The tracked focus target's world position, pushed by the host every frame.
TESSALY_C_API void CAM_UpdateFocusTrackingTarget(const Vector* position, const uint8_t* valid);
// Raises the fixed focus distance to the equipped lens's minimum.
TESSALY_C_API void CAM_SanitizeFocusSettings();
TESSALY_C_API CameraSettings* CAM_GetCameraSettings(CameraSettings* out);
// False while recording or when the lens or camera profile is unknown.
TESSALY_C_API bool CAM_SetCameraSettings(const CameraSettings* in);
// Repairs a selection whose equipment no longer exists.
TESSALY_C_API void CAM_SanitizeCameraSettings();

TESSALY_C_API void CAM_GetShutterAngle(float* out);
TESSALY_C_API void CAM_GetISO(int32_t* out);
TESSALY_C_API void CAM_GetNDFilterStrength(float* out);
// Focal length and f-stop are limited to the equipped lens, the shutter angle to 0..360.
TESSALY_C_API void CAM_SetFocalLength(float millimetres);
TESSALY_C_API void CAM_SetFStop(float fStop);
TESSALY_C_API void CAM_SetShutterAngle(float degrees);
TESSALY_C_API void CAM_SetISO(int32_t iso);
TESSALY_C_API void CAM_SetNDFilterStrength(float strength);

// From now on the companion app's lens and selection packages are ignored.
TESSALY_C_API void CAM_DisableHUDInteraction();
// What needs a missing output format or lens keeps the caller's values.
TESSALY_C_API void CAM_GetCameraState(AnimationState* out);

}
