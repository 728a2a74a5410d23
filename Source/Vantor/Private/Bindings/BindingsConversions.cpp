#include "Bindings/BindingsConversions.h"

#include "Converters/CoreTextConverters.h"

#include <cstring>

namespace
{
	template <typename CoreBindingType>
	FBindSettings JoystickPartOf(const CoreBindingType& Binding)
	{
		FBindSettings Settings;
		Settings.Name = CoreStringToFString(Binding.Name);
		Settings.JoystickID = int32(Binding.JoystickID);
		Settings.JoyType = EUJoyType(Binding.JoyType);
		Settings.BoundJoyNumber = Binding.BoundJoyNumber;
		Settings.DeadZone = Binding.DeadZone;
		Settings.Sensitivity = Binding.Sensitivity;
		return Settings;
	}

	EUCameraProperty ToCameraProperty(Tessaly::CameraBindingProperty Property)
	{
		switch (uint8(Property))
		{
		case 1: return EUCameraProperty::RightMovement;
		case 2: return EUCameraProperty::UpMovement;
		case 3: return EUCameraProperty::FocusDistance;
		case 4: return EUCameraProperty::FocalLength;
		case 6: return EUCameraProperty::TiltRotation;
		case 7: return EUCameraProperty::PanRotation;
		default: return EUCameraProperty::ForwardMovement; // the core's roll has no engine value
		}
	}

	EUSpace ToSpace(Tessaly::MovementSpace Space)
	{
		return uint8(Space) <= 1 ? EUSpace(Space) : EUSpace::Global;
	}

	EUActionType ToActionType(Tessaly::ActionType Type)
	{
		return uint8(Type) <= 3 ? EUActionType(Type) : EUActionType::Pressed;
	}

	bool HasPrefix(const String& Text, const char* Prefix)
	{
		return Text.len() >= 3 && std::strncmp(Text.c_str(), Prefix, 2) == 0;
	}

	FSoftObjectPath PathAfterPrefix(const String& Text)
	{
		return FSoftObjectPath(CoreStringToFString(Text.c_str() + 2));
	}
}

FBindSettings ToBindSettings(const Tessaly::CameraBinding& Binding) { return JoystickPartOf(Binding); }
FBindSettings ToBindSettings(const Tessaly::ActionBinding& Binding) { return JoystickPartOf(Binding); }

FAxisBindSettings ToAxisBindSettings(const Tessaly::CameraBinding& Binding)
{
	FAxisBindSettings Settings;
	Settings.Binding = ToBindSettings(Binding);
	Settings.Property = ToCameraProperty(Binding.Property);
	Settings.Space = ToSpace(Binding.Space);
	Settings.bInvert = Binding.bInvert != 0;
	return Settings;
}

FActionBindSettings ToActionBindSettings(const Tessaly::ActionBinding& Binding)
{
	FActionBindSettings Settings;
	Settings.Binding = ToBindSettings(Binding);
	Settings.ActionBehaviour = ToActionType(Binding.ActionBehaviour);
	Settings.Function = ToFunctionRef(Binding);
	return Settings;
}

FFunctionRef ToFunctionRef(const String& ClassOrInstance, const String& Function, const String& Parameters)
{
	FFunctionRef Result;
	if (HasPrefix(ClassOrInstance, "A$"))
	{
		Result.Target = EFunctionRefTarget::Actor;
		const FSoftObjectPath Path = PathAfterPrefix(ClassOrInstance);
		// Never loaded: an actor is there only while its level is.
		if (AActor* Actor = Cast<AActor>(Path.ResolveObject())) Result.TargetActor = Actor;
		else UE_LOG(LogTemp, Warning, TEXT("WARNING: ClassOrInstance '%s' does not point to a valid Actor!"), *CoreStringToFString(ClassOrInstance));
	}
	else if (HasPrefix(ClassOrInstance, "B$"))
	{
		const FSoftObjectPath Path = PathAfterPrefix(ClassOrInstance);
		if (!Path.IsNull())
		{
			Path.TryLoad();
			Result.TargetLibrary = TSoftObjectPtr<UObject>(Path);
		}
		else UE_LOG(LogTemp, Warning, TEXT("WARNING: ClassOrInstance '%s' does not point to a valid Blueprint!"), *CoreStringToFString(ClassOrInstance));
	}
	else if (ClassOrInstance.len() != 0)
	{
		UE_LOG(LogTemp, Error, TEXT("ERROR: Unknown Prefix in ClassOrInstance '%s'"), *CoreStringToFString(ClassOrInstance));
	}
	Result.Function = CoreStringToFString(Function);
	Result.FunctionParams = CoreStringToFString(Parameters);
	return Result;
}

FFunctionRef ToFunctionRef(const Tessaly::ActionBinding& Binding)
{
	return ToFunctionRef(Binding.ClassOrInstance, Binding.Function, Binding.Parameters);
}

Tessaly::CameraBindingProperty ToCoreCameraProperty(EUCameraProperty Property)
{
	const uint8 Value = uint8(Property);
	if (Value > 6) return Tessaly::CameraBindingProperty::ForwardMovement;
	return Tessaly::CameraBindingProperty(Value >= 5 ? Value + 1 : Value);
}

Tessaly::MovementSpace ToCoreSpace(EUSpace Space)
{
	return uint8(Space) <= 1 ? Tessaly::MovementSpace(Space) : Tessaly::MovementSpace::Global;
}

Tessaly::ActionBinding ToCoreActionBinding(const FActionBindSettings& Settings)
{
	Tessaly::ActionBinding Binding;
	ToCoreBindSettings(Settings.Binding, Binding);
	Binding.ActionBehaviour = uint8(Settings.ActionBehaviour) <= 3 ? Tessaly::ActionType(Settings.ActionBehaviour) : Tessaly::ActionType::Pressed;
	ToCoreFunctionRef(Settings.Function, Binding);
	return Binding;
}

void ToCoreFunctionRef(const FFunctionRef& Reference, Tessaly::ActionBinding& Out)
{
	switch (Reference.Target)
	{
	case EFunctionRefTarget::BlueprintLibrary:
		Out.ClassOrInstance = Reference.TargetLibrary.IsNull() ? String("") : FStringToCoreString(TEXT("B$") + Reference.TargetLibrary.ToSoftObjectPath().ToString());
		break;
	case EFunctionRefTarget::Actor:
		Out.ClassOrInstance = Reference.TargetActor.IsNull() ? String("") : FStringToCoreString(TEXT("A$") + Reference.TargetActor.ToSoftObjectPath().ToString());
		break;
	default:
		UE_LOG(LogTemp, Warning, TEXT("WARNING: Unrecognized EFunctionRefTarget '%d'!"), int32(Reference.Target));
		break;
	}
	Out.Function = FStringToCoreString(Reference.Function);
	Out.Parameters = FStringToCoreString(Reference.FunctionParams);
}
