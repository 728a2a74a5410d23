/*
 * Exports through which the host reads and changes focus, camera and lens values. Each one takes
 * the core lock, checks its pointers, and forwards to the project settings or to the lens object
 * that Main owns access to. The setters for a single lens value share ChangeLensValues, which
 * rewrites the full set. The lock is a local of the try body, so it is already released when a
 * catch handler logs.
 */
#include "Tessaly/API/CamApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"

namespace Tessaly::API
{

namespace
{

CameraParameters& Lens()
{
    return Main::Get().CameraParams();
}

// The initializer in ChangeLensValues fills these by position. Four of the five are floats, so
// reordering them here alone would still compile and mix up the values.
struct LensValues
{
    float FStop;
    float FocalLength;
    float ShutterAngle;
    int32_t ISO;
    float NDFilterStrength;
};

// Every single-value setter passes all five through the same limits.
template <typename Change>
void ChangeLensValues(Change change)
{
    // Reads the current five values, lets the callback replace one, and hands all five back. For
    // CAM_SetISO(800) only ISO differs from what was read. Reading and writing must happen under
    // one lock, which the calling export holds.
    CameraParameters& lens = Lens();
    LensValues values{lens.GetFStop(), lens.GetFocalLength(), lens.GetShutterAngle(), lens.GetISO(),
                      lens.GetNDFilterStrength()};
    change(values);
    lens.SetCameraParameters(values.FStop, values.FocalLength, values.ShutterAngle, values.ISO,
                             values.NDFilterStrength);
}

}

FocusSettings* CAM_GetFocusSettings(FocusSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Main::Get().Project().GetFocusSettings();
    // The caller's own pointer comes back on success, on null and on failure alike, so it does not
    // tell whether the record was filled.
    return out;
}
TESSALY_API_CATCH(out)

void CAM_SetFocusSettings(const FocusSettings* in)
try
{
    CoreLock lock;
    if (in)
        Main::Get().Project().SetFocusSettings(*in);
}
TESSALY_API_CATCH_VOID

void CAM_UpdateFocusTrackingTarget(const Vector* position, const uint8_t* valid)
try
{
    CoreLock lock;
    if (position && valid)
        Lens().SetFocusTrackingTarget(*position, *valid != 0);
}
TESSALY_API_CATCH_VOID

void CAM_SanitizeFocusSettings()
try
{
    CoreLock lock;
    Lens().SanitizeFocusSettings();
}
TESSALY_API_CATCH_VOID

CameraSettings* CAM_GetCameraSettings(CameraSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Main::Get().Project().GetCameraSettings();
    return out;
}
TESSALY_API_CATCH(out)

bool CAM_SetCameraSettings(const CameraSettings* in)
try
{
    CoreLock lock;
    // Settings are read from the project but written through the lens object, whose answer is
    // returned. The null test comes first, so a missing record gives false without a dereference.
    return in != nullptr && Lens().SetCameraSettings(*in);
}
TESSALY_API_CATCH(false)

void CAM_SanitizeCameraSettings()
try
{
    CoreLock lock;
    Lens().SanitizeCameraSettings();
}
TESSALY_API_CATCH_VOID

void CAM_GetShutterAngle(float* out)
try
{
    CoreLock lock;
    if (out)
        *out = Lens().GetShutterAngle();
}
TESSALY_API_CATCH_VOID

void CAM_GetISO(int32_t* out)
try
{
    CoreLock lock;
    if (out)
        *out = Lens().GetISO();
}
TESSALY_API_CATCH_VOID

void CAM_GetNDFilterStrength(float* out)
try
{
    CoreLock lock;
    if (out)
        *out = Lens().GetNDFilterStrength();
}
TESSALY_API_CATCH_VOID

void CAM_SetFocalLength(float millimetres)
try
{
    CoreLock lock;
    ChangeLensValues([&](LensValues& values) { values.FocalLength = millimetres; });
}
TESSALY_API_CATCH_VOID

void CAM_SetFStop(float fStop)
try
{
    CoreLock lock;
    ChangeLensValues([&](LensValues& values) { values.FStop = fStop; });
}
TESSALY_API_CATCH_VOID

void CAM_SetShutterAngle(float degrees)
try
{
    CoreLock lock;
    ChangeLensValues([&](LensValues& values) { values.ShutterAngle = degrees; });
}
TESSALY_API_CATCH_VOID

void CAM_SetISO(int32_t iso)
try
{
    CoreLock lock;
    ChangeLensValues([&](LensValues& values) { values.ISO = iso; });
}
TESSALY_API_CATCH_VOID

void CAM_SetNDFilterStrength(float strength)
try
{
    CoreLock lock;
    ChangeLensValues([&](LensValues& values) { values.NDFilterStrength = strength; });
}
TESSALY_API_CATCH_VOID

void CAM_DisableHUDInteraction()
try
{
    CoreLock lock;
    Main::Get().HudInteractionDisabled = true;
}
TESSALY_API_CATCH_VOID

void CAM_GetCameraState(AnimationState* out)
try
{
    CoreLock lock;
    if (out)
        Main::Get().WriteLiveCameraState(*out);
}
TESSALY_API_CATCH_VOID

}
