#include "Tessaly/API/MainApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"

namespace Tessaly::API
{

bool MAIN_Initialize(const String& projectName, const String& projectPath, const String& deployFolder,
                     float trackingToWorldUnits)
try
{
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
    const bool changed = Main::Get().TakeCompanionAppTimeChange(requested);
    if (seconds)
        *seconds = requested;
    return changed;
}
TESSALY_API_CATCH(false)

}
