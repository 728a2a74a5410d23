#pragma once

#include <cstdint>

#include "Tessaly/Bindings.h"
#include "Tessaly/Export.h"

// The joystick bindings: the known joysticks, camera and action bindings addressed by their
// place in their list, the capture of the next joystick input into a binding, and the fired
// actions the host drains each tick. Changes are saved with the per-user settings at the next
// MAIN_Update.
namespace Tessaly::API
{

TESSALY_C_API uint32_t CTRL_GetNumJoysticks();
TESSALY_C_API bool CTRL_GetJoystickInfoFromIndex(int32_t index, JoystickInfo* out);

TESSALY_C_API int32_t CTRL_GetNumCameraBindings();
TESSALY_C_API bool CTRL_GetCameraBindingAtIndex(int32_t index, CameraBinding* out);
TESSALY_C_API int32_t CTRL_GetNumActionBindings();
TESSALY_C_API bool CTRL_GetActionBindingAtIndex(int32_t index, ActionBinding* out);
// Return the new binding's index, -1 without a record.
TESSALY_C_API int32_t CTRL_AddCameraBinding(const CameraBinding* in);
TESSALY_C_API int32_t CTRL_AddActionBinding(const ActionBinding* in);
// Later bindings move down by one.
TESSALY_C_API bool CTRL_RemoveCameraBinding(int32_t index);
TESSALY_C_API bool CTRL_RemoveActionBinding(int32_t index);
// A camera binding's dead zone is held within 0..1.
TESSALY_C_API bool CTRL_SetCameraBinding(int32_t index, const CameraBinding* in);
TESSALY_C_API bool CTRL_SetActionBinding(int32_t index, const ActionBinding* in);

// The next clear joystick input goes into the binding; refused while a capture is pending.
TESSALY_C_API void CTRL_BindCamera(int32_t index);
TESSALY_C_API void CTRL_BindAction(int32_t index);
TESSALY_C_API bool CTRL_IsBinding();
// The bindings stay as they were.
TESSALY_C_API void CTRL_AbortBinding();
// The oldest fired action; false when none is queued.
TESSALY_C_API bool CTRL_GetNextActionEvent(ActionEvent* out);

}
