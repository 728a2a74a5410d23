#include "Tessaly/API/MainApi.h"

#include <cstring>

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Log.h"
#include "core/Main.h"

namespace Tessaly::API
{

namespace
{

// The project name becomes a folder name when the project path is not absolute.
constexpr const char* IllegalProjectNameCharacters = "\\/:*?\"<>|";

}

bool MAIN_Initialize(const String& projectName, const String& projectPath, const String& deployFolder,
                     float trackingToWorldUnits)
try
{
    CoreLock lock;
    if (std::strpbrk(projectName.c_str(), IllegalProjectNameCharacters))
    {
        TESSALY_LOG(Level::Error,
                    std::string("Invalid project name specified. Illegal characters: ") + IllegalProjectNameCharacters);
        return false;
    }
    return Main::Get().Initialize(projectName, projectPath, deployFolder, trackingToWorldUnits);
}
TESSALY_API_CATCH(false)

void MAIN_Update(double time, double delta, int32_t reviewRecordingId, double reviewTime, bool lateUpdate)
try
{
    CoreLock lock;
    Main& main = Main::Get();
    if (!main.IsInitialized())
    {
        TESSALY_LOG(Level::Error, "Call MAIN_Initialize() first!");
        return;
    }
    main.Update(time, delta, reviewRecordingId, reviewTime);
    if (lateUpdate)
    {
        const Timecode previous = main.CurrentTimecode;
        main.LateUpdate(delta, previous);
    }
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
    if (!seconds)
        return;
    Main& main = Main::Get();
    main.CompanionAppTime = *seconds;
    main.CompanionAppTimeChanged = true;
}
TESSALY_API_CATCH_VOID

bool MAIN_GetIOSAPPTimeChange(double* seconds)
try
{
    CoreLock lock;
    Main& main = Main::Get();
    if (seconds)
        *seconds = main.CompanionAppTime;
    const bool changed = main.CompanionAppTimeChanged;
    main.CompanionAppTimeChanged = false;
    return changed;
}
TESSALY_API_CATCH(false)

}
