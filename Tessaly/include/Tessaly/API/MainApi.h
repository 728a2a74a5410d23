#pragma once

#include <cstdint>

#include "Tessaly/Export.h"
#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/String.h"
#include "Tessaly/Timecode.h"

// Start-up and the per-frame pair, and the core's global modes. The host calls MAIN_Initialize
// once after loading the library, then every frame MAIN_Update early and MAIN_LateUpdate at the end.
namespace Tessaly::API
{

TESSALY_C_API bool MAIN_Initialize(const String& projectName, const String& projectPath, const String& deployFolder,
                                   float trackingToWorldUnits);
TESSALY_C_API void MAIN_Update(double time, double delta, int32_t reviewRecordingId, double reviewTime,
                               bool lateUpdate);
TESSALY_C_API void MAIN_LateUpdate(double delta, const Timecode* timecode);

// The time the companion app asks the host to jump to; each request is reported once.
TESSALY_C_API void MAIN_SetIOSAPPTime(const double* seconds);
TESSALY_C_API bool MAIN_GetIOSAPPTimeChange(double* seconds);

TESSALY_C_API void MAIN_GetHUDSettings(HUDSettings* out);
TESSALY_C_API void MAIN_SetHUDSettings(const HUDSettings* in);
// 1 is Simulcam.
TESSALY_C_API uint8_t MAIN_GetApplicationMode();
TESSALY_C_API void MAIN_SetApplicationMode(uint8_t mode);
TESSALY_C_API uint8_t MAIN_GetExposureMode();
TESSALY_C_API void MAIN_SetExposureMode(uint8_t mode);
TESSALY_C_API uint8_t MAIN_GetProjectTimebase();
TESSALY_C_API void MAIN_SetProjectTimebase(uint8_t timebase);

TESSALY_C_API void MAIN_GetAdditiveRecordingSettings(AdditiveRecordingSettings* out);
// Source 0 loads (counts nothing), 1 comes from the engine (fires no callback), 2 from the app.
TESSALY_C_API void MAIN_SetAdditiveRecordingSettings(const AdditiveRecordingSettings* in, int32_t source);
// The preview of an additive take over the reviewed take: switching it on gives the project the
// reviewed take's camera selection and the live camera its start, channel by channel. Source as above.
TESSALY_C_API bool MAIN_GetAdditiveRecordingInPreview();
TESSALY_C_API void MAIN_SetAdditiveRecordingInPreview(bool on, int32_t source);

// Whether the collaboration product is loaded in the process.
TESSALY_C_API bool MAIN_IsHalvardInstalled();

// The companion-app server. Start-up is false when the server or its discovery responder could
// not open its port; the connection state is 0 without a server, 1 without a client, 2 with one.
TESSALY_C_API bool MAIN_StartupCompanionApp();
TESSALY_C_API void MAIN_ShutdownCompanionApp();
TESSALY_C_API uint8_t MAIN_GetCompanionAppConnectionState();
// Copies the stored settings into out and returns it (null stays null).
TESSALY_C_API CompanionAppSettings* MAIN_GetCompanionAppSettings(CompanionAppSettings* out);
// A port of 0 becomes 1; a running server takes the new mode at once, the rest at its next start.
TESSALY_C_API bool MAIN_SetCompanionAppSettings(const CompanionAppSettings* in);

}
