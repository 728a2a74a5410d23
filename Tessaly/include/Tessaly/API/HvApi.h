#pragma once

#include <cstdint>

#include "Tessaly/Export.h"
#include "Tessaly/ProjectRecords.h"

// The bridge to the collaboration product. Each call reaches one of the product's functions
// when its module is loaded in the process, and answers false or 0 otherwise.
namespace Tessaly::API
{

TESSALY_C_API bool HV_IsInstalled();
// The ids stay the product's; they are valid until its scene list changes.
TESSALY_C_API void HV_GetMyOpenScenes(const uint64_t** sceneIds, int32_t* count);
TESSALY_C_API bool HV_IsSceneInViewMode(const void* scene);
TESSALY_C_API bool HV_IsInViewMode();
// Bracket the rendering of an export: the take's checkpoint is loaded in the product, then unloaded.
TESSALY_C_API bool HV_EXP_EnterExportedShotTrackingTime(const ShotTrackingData* data);
TESSALY_C_API bool HV_EXP_ExitExportedShotTrackingTime(const ShotTrackingData* data);
TESSALY_C_API uint64_t HV_GetLoadedCheckpointID();
TESSALY_C_API int32_t HV_GetNumCheckpoints();
TESSALY_C_API bool HV_GetCheckpointInformationAtIndex(uint32_t index, ShotTrackingCheckpoint* out);
// Tells the product that the level-sequence export of the take has finished, with its checkpoint.
TESSALY_C_API void HV_BroadcastFinishLevelSequenceExport(const int32_t* recordingId, uint64_t value);

}
