/*
 * Gives the host a recording flag to set and read, along with access to settings records and
 * project modes. HUD, miscellaneous and additive recording settings live in the global store,
 * while application mode, exposure mode and timebase live in the project. The lock covers one call
 * only, so a get followed by a set is not one atomic step: a change made by another caller in
 * between is overwritten.
 */
#include "Tessaly/API/ModesApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"

namespace Tessaly::API
{

void UEMU_SetIsRecording(bool recording)
try
{
    CoreLock lock;
    // Stores the flag and nothing else; this call itself neither starts nor stops a recording.
    Main::Get().EngineClientRecording = recording;
}
TESSALY_API_CATCH_VOID

bool UEMU_GetIsRecording()
try
{
    CoreLock lock;
    return Main::Get().EngineClientRecording;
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
    // The mode is handed on as a raw byte, with no range check at this level.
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

void MISC_GetMiscellaneousSettings(MiscellaneousSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Main::Get().Global().GetMiscellaneousSettings();
}
TESSALY_API_CATCH_VOID

void MISC_SetMiscellaneousSettings(const MiscellaneousSettings* in)
try
{
    CoreLock lock;
    if (in)
        Main::Get().Global().SetMiscellaneousSettings(*in);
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
    // The integer is cast without a check, so callers must pass a value that ChangeSource defines.
    if (in)
        Main::Get().Global().SetAdditiveRecordingSettings(*in, static_cast<ChangeSource>(source));
}
TESSALY_API_CATCH_VOID

}
