#pragma once

#include <nlohmann/json.hpp>

#include "Tessaly/Bindings.h"

// The joystick part a camera and an action binding share, as the members of the binding's own
// element: "Name", "JoystickID", "JoyType", "BoundJoyNumber", "DeadZone", "Sensitivity".
namespace Tessaly
{

// Fills the joystick part in place; what cannot be read keeps the binding's value, and its lines
// are tagged "_LoadBinding". Files of earlier versions name the kind of input "bIsAxis" and its
// number "AxisOrButtonNumber": where those are present they are read instead.
void LoadBinding(CameraBinding& binding, const nlohmann::json& element);
void LoadBinding(ActionBinding& binding, const nlohmann::json& element);
// Whether the element is of an earlier version, by those older members.
bool IsEarlierBindingElement(const nlohmann::json& element);

void JoystickToJSON(nlohmann::json& element, const CameraBinding& binding);
void JoystickToJSON(nlohmann::json& element, const ActionBinding& binding);

}
