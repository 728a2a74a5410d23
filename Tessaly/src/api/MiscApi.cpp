/*
 * Copies the miscellaneous settings record out of and into the global store under the core lock; a
 * null pointer turns either call into a no-op.
 */
#include "Tessaly/API/MiscApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"

namespace Tessaly::API
{

void MISC_GetMiscellaneousSettings(MiscellaneousSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Main::Get().Global().GetMiscellaneousSettings();
}
TESSALY_API_CATCH_VOID

void MISC_SetMiscellaneousSettings(const MiscellaneousSettings* in)
try
{
    CoreLock lock;
    if (in)
        Main::Get().Global().SetMiscellaneousSettings(*in);
}
TESSALY_API_CATCH_VOID

}
