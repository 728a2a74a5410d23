/*
 * Sets and reads one recording flag on Main, both under the core lock; the getter's catch clause
 * is given false.
 */
#include "Tessaly/API/UemuApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"

namespace Tessaly::API
{

void UEMU_SetIsRecording(bool recording)
try
{
    CoreLock lock;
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

}
