#pragma once

#include <string>

#include "Tessaly/Bindings.h"

// The texts a binding row of the editor shows.
namespace Tessaly
{

// The name, or the default name when the binding has none.
std::string BindingName(const CameraBinding& binding);
std::string BindingName(const ActionBinding& binding);
// What the binding does; an action binding without a function is an "Empty Action Binding".
std::string BindingDefaultName(const CameraBinding& binding);
std::string BindingDefaultName(const ActionBinding& binding);
// "Property (Space)", or "Function(Parameters)" and "Unbound" without a function.
std::string BindingActionText(const CameraBinding& binding);
std::string BindingActionText(const ActionBinding& binding);
// The direction or behaviour tag, a blank, then the input, such as "(C P) Button #4".
std::string BindingMappingString(const CameraBinding& binding);
std::string BindingMappingString(const ActionBinding& binding);

}
