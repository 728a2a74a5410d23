#pragma once

#include "Tessaly/Bindings.h"
#include "devices/joysticks/JoystickData.h"

// How one joystick snapshot reads through a binding.
namespace Tessaly
{

// The camera binding's input, inverted as asked, with an axis's dead zone cut out and the rest
// rescaled to reach -1 and 1 at full deflection; 0 while the input is at rest.
float GetCameraEventValue(const CameraBinding& binding, const JoystickData& data);

// Whether the action fires between two snapshots; without a current one, the input is taken as
// unchanged, so only the continuous behaviours can fire.
bool HasActionEvent(const ActionBinding& binding, const JoystickData& previous, const JoystickData* current);

}
