#include "Bindings/BindingsFunction.h"

#include "Bindings/BindingsConversions.h"
#include "Converters/CoreTextConverters.h"

#include "Tessaly/API/CtrlApi.h"
#include "Tessaly/API/HelperApi.h"

void UBindingsFunctions::AbortBinding()
{
	Tessaly::API::CTRL_AbortBinding();
}

void UBindingsFunctions::BindIndexToMapping(int32 Index, bool bIsActionBinding)
{
	if (Index < 0) return;
	if (bIsActionBinding) Tessaly::API::CTRL_BindAction(Index);
	else Tessaly::API::CTRL_BindCamera(Index);
}

int32 UBindingsFunctions::CreateActionBinding()
{
	Tessaly::ActionBinding Binding;
	Binding.Name = String("New Action Binding");
	return Tessaly::API::CTRL_AddActionBinding(&Binding);
}

int32 UBindingsFunctions::CreateAxisBinding()
{
	Tessaly::CameraBinding Binding;
	Binding.Name = String("New Axis Binding");
	return Tessaly::API::CTRL_AddCameraBinding(&Binding);
}

bool UBindingsFunctions::DeleteBinding(int32 Index, bool bIsActionBinding)
{
	if (Index < 0) return false;
	return bIsActionBinding ? Tessaly::API::CTRL_RemoveActionBinding(Index) : Tessaly::API::CTRL_RemoveCameraBinding(Index);
}

bool UBindingsFunctions::GetActionBindingAtIndex(int32 Index, FActionBindSettings& Binding)
{
	Tessaly::ActionBinding Core;
	if (!Tessaly::API::CTRL_GetActionBindingAtIndex(Index, &Core)) return false;
	Binding = ToActionBindSettings(Core);
	return true;
}

bool UBindingsFunctions::GetAxisBindingAtIndex(int32 Index, FAxisBindSettings& Binding)
{
	Tessaly::CameraBinding Core;
	if (!Tessaly::API::CTRL_GetCameraBindingAtIndex(Index, &Core)) return false;
	Binding = ToAxisBindSettings(Core);
	return true;
}

void UBindingsFunctions::GetBindingActionString(int32 Index, bool bIsActionBinding, FString& ActionString)
{
	ActionString = CoreStringToFString(Tessaly::API::HELPER_GetBindingActionText(Index, bIsActionBinding));
}

void UBindingsFunctions::GetBindingMapping(int32 Index, bool bIsActionBinding, FString& MappingString)
{
	MappingString = CoreStringToFString(Tessaly::API::HELPER_GetBindingMappingString(Index, bIsActionBinding));
}

void UBindingsFunctions::GetBindingName(int32 Index, bool bIsActionBinding, FString& BindingName)
{
	BindingName = CoreStringToFString(Tessaly::API::HELPER_GetBindingName(Index, bIsActionBinding));
}

int32 UBindingsFunctions::GetNumActionBindings()
{
	return Tessaly::API::CTRL_GetNumActionBindings();
}

int32 UBindingsFunctions::GetNumAxisBindings()
{
	return Tessaly::API::CTRL_GetNumCameraBindings();
}

bool UBindingsFunctions::IsBusyBinding()
{
	return Tessaly::API::CTRL_IsBinding();
}

bool UBindingsFunctions::SetActionBindingAtIndex(int32 Index, const FActionBindSettings& Binding)
{
	const Tessaly::ActionBinding Core = ToCoreActionBinding(Binding);
	return Tessaly::API::CTRL_SetActionBinding(Index, &Core);
}

void UBindingsFunctions::SetActionFunction(int32 Index, FActionBindSettings& Binding, const FFunctionRef& Function)
{
	Tessaly::ActionBinding Core = ToCoreActionBinding(Binding);
	ToCoreFunctionRef(Function, Core);
	Tessaly::API::CTRL_SetActionBinding(Index, &Core);
}

bool UBindingsFunctions::SetAxisBindingAtIndex(int32 Index, FAxisBindSettings Binding)
{
	if (Binding.Property == EUCameraProperty::TiltRotation && Binding.Space != EUSpace::Local) Binding.Space = EUSpace::Local;
	Tessaly::CameraBinding Core;
	ToCoreBindSettings(Binding.Binding, Core);
	Core.Property = ToCoreCameraProperty(Binding.Property);
	Core.Space = ToCoreSpace(Binding.Space);
	Core.bInvert = Binding.bInvert ? 1 : 0;
	return Tessaly::API::CTRL_SetCameraBinding(Index, &Core);
}
