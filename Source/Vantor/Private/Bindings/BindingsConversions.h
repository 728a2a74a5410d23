// Conversions between the core's joystick-binding records and the editor's reflected ones. Text
// crosses as UTF-8; the rotations sit one step higher in the core, which also has a roll.
#pragma once

#include "Bindings/BindingsStructs.h"
#include "Converters/CoreTextConverters.h"
#include "CoreMinimal.h"

#include "Tessaly/Bindings.h"

VANTOR_API FBindSettings ToBindSettings(const Tessaly::CameraBinding& Binding);
VANTOR_API FBindSettings ToBindSettings(const Tessaly::ActionBinding& Binding);
VANTOR_API FAxisBindSettings ToAxisBindSettings(const Tessaly::CameraBinding& Binding);
VANTOR_API FActionBindSettings ToActionBindSettings(const Tessaly::ActionBinding& Binding);

// "A$" and a path name an actor that must be in memory now, "B$" and a path a function library,
// loaded when missing; any other non-empty text is refused with an error in LogTemp. The
// function and its arguments are taken whatever the target.
VANTOR_API FFunctionRef ToFunctionRef(const String& ClassOrInstance, const String& Function, const String& Parameters);
VANTOR_API FFunctionRef ToFunctionRef(const Tessaly::ActionBinding& Binding);

// The joystick part of both core records, from the editor's.
template <typename CoreBindingType>
void ToCoreBindSettings(const FBindSettings& Settings, CoreBindingType& Out)
{
	Out.Name = FStringToCoreString(Settings.Name);
	Out.JoystickID = uint32(Settings.JoystickID);
	Out.JoyType = Tessaly::JoyInputType(Settings.JoyType);
	Out.BoundJoyNumber = Settings.BoundJoyNumber;
	Out.DeadZone = Settings.DeadZone;
	Out.Sensitivity = Settings.Sensitivity;
}

VANTOR_API Tessaly::CameraBindingProperty ToCoreCameraProperty(EUCameraProperty Property);
VANTOR_API Tessaly::MovementSpace ToCoreSpace(EUSpace Space);
// The binding's function part is that of its reference.
VANTOR_API Tessaly::ActionBinding ToCoreActionBinding(const FActionBindSettings& Settings);
// The reference's three strings into the record; ClassOrInstance is kept on an unknown target.
VANTOR_API void ToCoreFunctionRef(const FFunctionRef& Reference, Tessaly::ActionBinding& Out);
