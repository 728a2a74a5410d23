#pragma once

#include "Tessaly/Export.h"
#include "Tessaly/Overlay.h"
#include "Tessaly/SimulcamRecords.h"
#include "Tessaly/String.h"

// The project's Simulcam keying and actor lists, and its composition overlays.
namespace Tessaly::API
{

// Valid until the settings are next set.
TESSALY_C_API const SimulcamMediaSettings* SIMULCAM_GetMediaSettings();
TESSALY_C_API bool SIMULCAM_SetMediaSettings(const SimulcamMediaSettings* in);
// Null when no actor list is stored under the name.
TESSALY_C_API const SimulcamActorSettings* SIMULCAM_GetActorSettings(const String& name);
TESSALY_C_API bool SIMULCAM_SetActorSettings(const String& name, const SimulcamActorSettings* in);

// False, copying nothing, while no overlay is stored.
TESSALY_C_API bool GetOverlayData(OverlayData* out);
// Source 0 loads (counts nothing), 1 comes from the engine (fires no callback), 2 from the app.
TESSALY_C_API void SetOverlayData(const OverlayData* in, uint32_t source);

}
