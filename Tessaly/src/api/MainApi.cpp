/*
 * Passes host calls for start-up, per-frame updates, settings and the companion app on to the Main
 * object. Each function takes a CoreLock before it touches Main, and settings cross the boundary
 * as copies, not as references into the store. HUD, additive recording and companion app settings
 * are read from the global store, while application mode, exposure mode and timebase belong to the
 * project. The macro after each body closes its function try block, with the fallback result where
 * there is one.
 */
#include "Tessaly/API/MainApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"
#include "takes/HlvdInterop.h"

namespace Tessaly::API
{

bool MAIN_Initialize(const String& projectName, const String& projectPath, const String& deployFolder,
                     float trackingToWorldUnits)
try
{
    // Declared inside the try block, so unwinding has already destroyed the lock when a handler
    // runs.
    CoreLock lock;
    return Main::Get().Initialize(projectName, projectPath, deployFolder, trackingToWorldUnits);
}
TESSALY_API_CATCH(false)

void MAIN_Update(double time, double delta, int32_t reviewRecordingId, double reviewTime, bool lateUpdate)
try
{
    CoreLock lock;
    Main::Get().HostUpdate(time, delta, reviewRecordingId, reviewTime, lateUpdate);
}
TESSALY_API_CATCH_VOID

void MAIN_LateUpdate(double delta, const Timecode* timecode)
try
{
    CoreLock lock;
    // A host without timecode passes null and gets a default Timecode; the late update itself
    // still runs.
    Main::Get().LateUpdate(delta, timecode ? *timecode : Timecode());
}
TESSALY_API_CATCH_VOID

void MAIN_SetIOSAPPTime(const double* seconds)
try
{
    CoreLock lock;
    if (seconds)
        Main::Get().SetCompanionAppTime(*seconds);
}
TESSALY_API_CATCH_VOID

bool MAIN_GetIOSAPPTimeChange(double* seconds)
try
{
    CoreLock lock;
    double requested = 0.0;
    // The request is fetched before the pointer is looked at, so a null seconds skips only the
    // copy. With no change, seconds still receives whatever requested holds, which starts out as
    // 0.0.
    const bool changed = Main::Get().TakeCompanionAppTimeChange(requested);
    if (seconds)
        *seconds = requested;
    return changed;
}
TESSALY_API_CATCH(false)

void MAIN_GetHUDSettings(HUDSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Main::Get().Global().GetHUDSettings();
}
TESSALY_API_CATCH_VOID

void MAIN_SetHUDSettings(const HUDSettings* in)
try
{
    CoreLock lock;
    if (in)
        Main::Get().Global().SetHUDSettings(*in);
}
TESSALY_API_CATCH_VOID

uint8_t MAIN_GetApplicationMode()
try
{
    CoreLock lock;
    return Main::Get().Project().GetApplicationMode();
}
TESSALY_API_CATCH(0)

void MAIN_SetApplicationMode(uint8_t mode)
try
{
    CoreLock lock;
    Main::Get().Project().SetApplicationMode(mode);
}
TESSALY_API_CATCH_VOID

uint8_t MAIN_GetExposureMode()
try
{
    CoreLock lock;
    return Main::Get().Project().GetExposureMode();
}
TESSALY_API_CATCH(0)

void MAIN_SetExposureMode(uint8_t mode)
try
{
    CoreLock lock;
    Main::Get().Project().SetExposureMode(mode);
}
TESSALY_API_CATCH_VOID

uint8_t MAIN_GetProjectTimebase()
try
{
    CoreLock lock;
    return Main::Get().Project().GetProjectTimebase();
}
TESSALY_API_CATCH(0)

void MAIN_SetProjectTimebase(uint8_t timebase)
try
{
    CoreLock lock;
    Main::Get().Project().SetProjectTimebase(timebase);
}
TESSALY_API_CATCH_VOID

void MAIN_GetAdditiveRecordingSettings(AdditiveRecordingSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Main::Get().Global().GetAdditiveRecordingSettings();
}
TESSALY_API_CATCH_VOID

void MAIN_SetAdditiveRecordingSettings(const AdditiveRecordingSettings* in, int32_t source)
try
{
    CoreLock lock;
    if (in)
        Main::Get().Global().SetAdditiveRecordingSettings(*in, static_cast<ChangeSource>(source));
}
TESSALY_API_CATCH_VOID

bool MAIN_GetAdditiveRecordingInPreview()
try
{
    CoreLock lock;
    // Reads the flag directly, while the setter goes through Main so that the source of the change
    // travels with it.
    return Main::Get().Additive().InPreview;
}
TESSALY_API_CATCH(false)

void MAIN_SetAdditiveRecordingInPreview(bool on, int32_t source)
try
{
    CoreLock lock;
    Main::Get().SetAdditiveInPreview(on, static_cast<ChangeSource>(source));
}
TESSALY_API_CATCH_VOID

bool MAIN_IsHalvardInstalled()
try
{
    CoreLock lock;
    return Main::Get().ShotTracking().IsInstalled();
}
TESSALY_API_CATCH(false)

bool MAIN_StartupCompanionApp()
try
{
    CoreLock lock;
    return Main::Get().StartCompanionAppController();
}
TESSALY_API_CATCH(false)

void MAIN_ShutdownCompanionApp()
try
{
    CoreLock lock;
    Main::Get().ShutdownCompanionAppController();
}
TESSALY_API_CATCH_VOID

uint8_t MAIN_GetCompanionAppConnectionState()
try
{
    CoreLock lock;
    return Main::Get().GetCompanionAppConnectionState();
}
TESSALY_API_CATCH(0)

CompanionAppSettings* MAIN_GetCompanionAppSettings(CompanionAppSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Main::Get().Global().GetCompanionAppSettings();
    // The caller's own pointer comes back, null included, and the handler returns it too, so the
    // result does not tell success from failure.
    return out;
}
TESSALY_API_CATCH(out)

bool MAIN_SetCompanionAppSettings(const CompanionAppSettings* in)
try
{
    CoreLock lock;
    // Writing goes through Main although reading goes straight to the global store. A null record
    // changes nothing and still returns true.
    if (in)
        Main::Get().SetCompanionAppSettings(*in);
    return true;
}
TESSALY_API_CATCH(false)

}
