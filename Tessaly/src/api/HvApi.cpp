/*
 * Exports that pass shot tracking requests on to the interop object held by Main. Several of its
 * entries are callables that may be unset, so these are tested before each call, and an unset one
 * yields false, zero or untouched outputs. Entering and leaving a checkpoint go through methods of
 * the interop object instead. Most null pointers from the host are logged as errors before the
 * call gives up.
 */
#include "Tessaly/API/HvApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Log.h"
#include "core/Main.h"
#include "takes/HlvdInterop.h"

namespace Tessaly::API
{

namespace
{

bool Given(const ShotTrackingData* data, const char* function)
{
    if (data)
        return true;
    // Logs under the name passed in, so the line names the export that was called and not this
    // helper.
    TESSALY_LOG_AS(function, Level::Error, "Given shot tracking data pointer is NULL!");
    return false;
}

}

bool HV_IsInstalled()
try
{
    CoreLock lock;
    return Main::Get().ShotTracking().IsInstalled();
}
TESSALY_API_CATCH(false)

void HV_GetMyOpenScenes(const uint64_t** sceneIds, int32_t* count)
try
{
    CoreLock lock;
    if (!sceneIds || !count)
    {
        TESSALY_LOG(Level::Error, "Given scene list pointers are NULL!");
        return;
    }
    const HlvdInterop& interop = Main::Get().ShotTracking();
    // With the entry unset, neither output is written, so the host should set both before calling.
    if (interop.GetMyOpenScenes)
        interop.GetMyOpenScenes(sceneIds, count);
}
TESSALY_API_CATCH_VOID

bool HV_IsSceneInViewMode(const void* scene)
try
{
    CoreLock lock;
    if (!scene)
    {
        TESSALY_LOG(Level::Error, "Given scene pointer is NULL!");
        return false;
    }
    const HlvdInterop& interop = Main::Get().ShotTracking();
    // The entry wants a place for a second result; it is dropped here and only the yes or no goes
    // back.
    uint64_t viewState = 0;
    return interop.IsAssetInViewMode && interop.IsAssetInViewMode(scene, &viewState);
}
TESSALY_API_CATCH(false)

bool HV_IsInViewMode()
try
{
    CoreLock lock;
    const HlvdInterop& interop = Main::Get().ShotTracking();
    return interop.IsInViewMode && interop.IsInViewMode();
}
TESSALY_API_CATCH(false)

bool HV_EXP_EnterExportedShotTrackingTime(const ShotTrackingData* data)
try
{
    CoreLock lock;
    // Given runs first, so data is dereferenced only when it is not null. Only the checkpoint of
    // the record is used.
    return Given(data, __func__) && Main::Get().ShotTracking().EnterCheckpoint(data->Checkpoint);
}
TESSALY_API_CATCH(false)

bool HV_EXP_ExitExportedShotTrackingTime(const ShotTrackingData* data)
try
{
    CoreLock lock;
    return Given(data, __func__) && Main::Get().ShotTracking().ExitCheckpoint(data->Checkpoint);
}
TESSALY_API_CATCH(false)

uint64_t HV_GetLoadedCheckpointID()
try
{
    CoreLock lock;
    const HlvdInterop& interop = Main::Get().ShotTracking();
    // Zero also stands for an unset entry and for an escaped exception, so it does not identify a
    // loaded checkpoint.
    return interop.GetLoadedCheckpointID ? interop.GetLoadedCheckpointID() : 0;
}
TESSALY_API_CATCH(0u)

int32_t HV_GetNumCheckpoints()
try
{
    CoreLock lock;
    const HlvdInterop& interop = Main::Get().ShotTracking();
    return interop.GetNumCheckpoints ? interop.GetNumCheckpoints() : 0;
}
TESSALY_API_CATCH(0)

bool HV_GetCheckpointInformationAtIndex(uint32_t index, ShotTrackingCheckpoint* out)
try
{
    CoreLock lock;
    if (!out)
    {
        TESSALY_LOG(Level::Error, "Given checkpoint pointer is NULL!");
        return false;
    }
    const HlvdInterop& interop = Main::Get().ShotTracking();
    return interop.GetCheckpointInformationAtIndex && interop.GetCheckpointInformationAtIndex(index, out);
}
TESSALY_API_CATCH(false)

void HV_BroadcastFinishLevelSequenceExport(const int32_t* recordingId, uint64_t value)
try
{
    CoreLock lock;
    // A null id is skipped without a log line, and nothing is broadcast.
    if (recordingId)
        Main::Get().BroadcastFinishedExport(*recordingId, value);
}
TESSALY_API_CATCH_VOID

}
