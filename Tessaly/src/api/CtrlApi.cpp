/*
 * Exports that let the host list, edit and capture input bindings and fetch the resulting action
 * events. Each call takes the core lock and forwards to the one BindingManager held by Main.
 * Record pointers pass through Given and indices through Place before they reach the manager,
 * which does the rest of the work. Camera and action bindings have parallel sets of calls, with an
 * index counted separately in each.
 */
#include "Tessaly/API/CtrlApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Log.h"
#include "core/Main.h"

namespace Tessaly::API
{

namespace
{

BindingManager& Bindings()
{
    return Main::Get().Bindings();
}

// A negative index from the host is a large unsigned one: out of range.
uint32_t Place(int32_t index)
{
    // The conversion wraps modulo 2^32, so -1 becomes 4294967295. An upper bound check alone then
    // rejects it.
    return static_cast<uint32_t>(index);
}

// False, after a line under the export's name, when the host passed no record.
bool Given(const void* record, const char* function)
{
    if (record != nullptr)
        return true;
    // File and line are those of this statement for every caller. Only the function name tells the
    // exports apart, which is why they pass their own __func__.
    LogQueue::Push(FormatLogLine(function, __FILE__, __LINE__, "No record given."), Level::Warning);
    return false;
}

}

uint32_t CTRL_GetNumJoysticks()
try
{
    CoreLock lock;
    return Bindings().GetNumJoysticks();
}
TESSALY_API_CATCH(0u)

bool CTRL_GetJoystickInfoFromIndex(int32_t index, JoystickInfo* out)
try
{
    CoreLock lock;
    // Given must stay on the left: && skips the right side when it is false, so a null pointer is
    // never dereferenced.
    return Given(out, __func__) && Bindings().GetJoystickInfoFromIndex(Place(index), *out);
}
TESSALY_API_CATCH(false)

int32_t CTRL_GetNumCameraBindings()
try
{
    CoreLock lock;
    return static_cast<int32_t>(Bindings().GetNumCameraBindings());
}
TESSALY_API_CATCH(0)

bool CTRL_GetCameraBindingAtIndex(int32_t index, CameraBinding* out)
try
{
    CoreLock lock;
    return Given(out, __func__) && Bindings().GetCameraBindingAtIndex(Place(index), *out);
}
TESSALY_API_CATCH(false)

int32_t CTRL_GetNumActionBindings()
try
{
    CoreLock lock;
    return static_cast<int32_t>(Bindings().GetNumActionBindings());
}
TESSALY_API_CATCH(0)

bool CTRL_GetActionBindingAtIndex(int32_t index, ActionBinding* out)
try
{
    CoreLock lock;
    return Given(out, __func__) && Bindings().GetActionBindingAtIndex(Place(index), *out);
}
TESSALY_API_CATCH(false)

int32_t CTRL_AddCameraBinding(const CameraBinding* in)
try
{
    CoreLock lock;
    // A null record gives -1, the same value as an escaped exception, so the host has one failure
    // result to test for.
    return Given(in, __func__) ? Bindings().AddCameraBinding(*in) : -1;
}
TESSALY_API_CATCH(-1)

int32_t CTRL_AddActionBinding(const ActionBinding* in)
try
{
    CoreLock lock;
    return Given(in, __func__) ? Bindings().AddActionBinding(*in) : -1;
}
TESSALY_API_CATCH(-1)

bool CTRL_RemoveCameraBinding(int32_t index)
try
{
    CoreLock lock;
    return Bindings().RemoveCameraBinding(Place(index));
}
TESSALY_API_CATCH(false)

bool CTRL_RemoveActionBinding(int32_t index)
try
{
    CoreLock lock;
    return Bindings().RemoveActionBinding(Place(index));
}
TESSALY_API_CATCH(false)

bool CTRL_SetCameraBinding(int32_t index, const CameraBinding* in)
try
{
    CoreLock lock;
    // False covers a missing record as well as a refusal by the manager; only the former is logged
    // here.
    return Given(in, __func__) && Bindings().SetCameraBinding(Place(index), *in);
}
TESSALY_API_CATCH(false)

bool CTRL_SetActionBinding(int32_t index, const ActionBinding* in)
try
{
    CoreLock lock;
    return Given(in, __func__) && Bindings().SetActionBinding(Place(index), *in);
}
TESSALY_API_CATCH(false)

void CTRL_BindCamera(int32_t index)
try
{
    CoreLock lock;
    Bindings().BindCamera(Place(index));
}
TESSALY_API_CATCH_VOID

void CTRL_BindAction(int32_t index)
try
{
    CoreLock lock;
    Bindings().BindAction(Place(index));
}
TESSALY_API_CATCH_VOID

bool CTRL_IsBinding()
try
{
    CoreLock lock;
    return Bindings().IsBinding();
}
TESSALY_API_CATCH(false)

void CTRL_AbortBinding()
try
{
    CoreLock lock;
    Bindings().AbortBinding();
}
TESSALY_API_CATCH_VOID

bool CTRL_GetNextActionEvent(ActionEvent* out)
try
{
    CoreLock lock;
    // A null pointer stops the call before the manager is asked, so no event is fetched without a
    // place to put it.
    return Given(out, __func__) && Bindings().GetNextActionEvent(*out);
}
TESSALY_API_CATCH(false)

}
