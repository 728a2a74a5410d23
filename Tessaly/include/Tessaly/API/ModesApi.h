#pragma once

#include <cstdint>

#include "Tessaly/Export.h"
#include "Tessaly/GlobalSectionRecords.h"

// The engine's multi-user recording flag, the HUD, the project's application, exposure and
// timebase modes, the miscellaneous camera settings and the additive recording settings.
namespace Tessaly::API
{

// While set, the core counts as recording: no take starts and equipment in use stays.
TESSALY_C_API void UEMU_SetIsRecording(bool recording);
TESSALY_C_API bool UEMU_GetIsRecording();

TESSALY_C_API void MAIN_GetHUDSettings(HUDSettings* out);
TESSALY_C_API void MAIN_SetHUDSettings(const HUDSettings* in);
// 1 is Simulcam.
TESSALY_C_API uint8_t MAIN_GetApplicationMode();
TESSALY_C_API void MAIN_SetApplicationMode(uint8_t mode);
TESSALY_C_API uint8_t MAIN_GetExposureMode();
TESSALY_C_API void MAIN_SetExposureMode(uint8_t mode);
TESSALY_C_API uint8_t MAIN_GetProjectTimebase();
TESSALY_C_API void MAIN_SetProjectTimebase(uint8_t timebase);

TESSALY_C_API void MISC_GetMiscellaneousSettings(MiscellaneousSettings* out);
TESSALY_C_API void MISC_SetMiscellaneousSettings(const MiscellaneousSettings* in);

TESSALY_C_API void MAIN_GetAdditiveRecordingSettings(AdditiveRecordingSettings* out);
// Source 0 loads (counts nothing), 1 comes from the engine (fires no callback), 2 from the app.
TESSALY_C_API void MAIN_SetAdditiveRecordingSettings(const AdditiveRecordingSettings* in, int32_t source);

}
