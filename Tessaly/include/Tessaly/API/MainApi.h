#pragma once

#include <cstdint>

#include "Tessaly/Export.h"
#include "Tessaly/String.h"
#include "Tessaly/Timecode.h"

// Start-up and the per-frame pair. The host calls MAIN_Initialize once after loading
// the library, then every frame MAIN_Update early and MAIN_LateUpdate at the end.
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

}
