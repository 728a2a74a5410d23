/*
 * Lets API callers read and change the simulcam and overlay settings kept by the project. The
 * calls take the core lock and go straight to Main's Project object. Media and actor settings are
 * handed out by pointer, while overlay entries are copied into the caller's struct.
 */
#include "Tessaly/API/SimulcamApi.h"

#include <algorithm>

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"

namespace Tessaly::API
{

const SimulcamMediaSettings* SIMULCAM_GetMediaSettings()
try
{
    CoreLock lock;
    return &Main::Get().Project().GetSimulcamMediaSettings();
}
TESSALY_API_CATCH(nullptr)

bool SIMULCAM_SetMediaSettings(const SimulcamMediaSettings* in)
try
{
    CoreLock lock;
    // A null input changes nothing yet still returns true, so true does not prove that a value was
    // stored.
    if (in)
        Main::Get().Project().SetSimulcamMediaSettings(*in);
    return true;
}
TESSALY_API_CATCH(false)

const SimulcamActorSettings* SIMULCAM_GetActorSettings(const String& name)
try
{
    CoreLock lock;
    return Main::Get().Project().FindActorSettings(name);
}
TESSALY_API_CATCH(nullptr)

bool SIMULCAM_SetActorSettings(const String& name, const SimulcamActorSettings* in)
try
{
    CoreLock lock;
    if (in)
        Main::Get().Project().SetActorSettings(name, *in);
    return true;
}
TESSALY_API_CATCH(false)

bool GetOverlayData(OverlayData* out)
try
{
    CoreLock lock;
    if (out == nullptr)
        return false;
    const OverlayData& stored = Main::Get().Project().GetOverlayData();
    // The clamp bounds the copy below to MaxEntries. A stored count of 0 leaves out->Count at 0
    // and returns false; a count of 2 copies two entries and leaves the rest of out->Entries as it
    // was.
    out->Count = std::min(stored.Count, OverlayData::MaxEntries);
    if (out->Count <= 0)
        return false;
    std::copy(stored.Entries, stored.Entries + out->Count, out->Entries);
    return true;
}
TESSALY_API_CATCH(false)

void SetOverlayData(const OverlayData* in, uint32_t source)
try
{
    CoreLock lock;
    if (in)
        Main::Get().Project().SetOverlayData(*in, static_cast<ChangeSource>(source));
}
TESSALY_API_CATCH_VOID

}
