/*
 * Copies the host's platform id byte into Main under the core lock; null leaves the old value.
 */
#include "Tessaly/API/PltApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"

namespace Tessaly::API
{

void PLT_SetPlatformID(const uint8_t* id)
try
{
    CoreLock lock;
    if (id)
        Main::Get().PlatformID = *id;
}
TESSALY_API_CATCH_VOID

}
