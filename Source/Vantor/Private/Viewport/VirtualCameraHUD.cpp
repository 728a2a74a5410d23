/*
 * Creates a viewport's HUD widget from the configured class and passes viewport and lens changes
 * to it through reflection. A function call that carries a value takes one path: get the live
 * widget, check that it is the default HUD, find a function whose single parameter has a fitting
 * type, then run it through ProcessEvent. When a lookup fails the update ends silently, so a
 * widget may lack these functions. The constructor binds this object's address to three delegates
 * and the destructor unbinds them.
 */
#include "Viewport/VirtualCameraHUD.h"

#include "Blueprint/UserWidget.h"
#include "EditorUtilityWidget.h"
#include "UObject/StructOnScope.h"
#include "UObject/UnrealType.h"
#include "Vantor/VantorModule.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include <cstring>

namespace
{
	// Only editor utility widgets load; a class that is no user widget counts as none.
	UClass* LoadHUDClass(const FString& AssetPath)
	{
		// A Blueprint's generated class is the asset's name with "_C" added: "/Game/UI/HUD.HUD" is
		// loaded as "/Game/UI/HUD.HUD_C".
		UClass* Class = StaticLoadClass(UEditorUtilityWidget::StaticClass(), GetTransientPackage(), *(AssetPath + TEXT("_C")));
		return Class && Class->IsChildOf(UUserWidget::StaticClass()) ? Class : nullptr;
	}

	// The widget's function of that name when it takes exactly one parameter that Accepts admits,
	// and returns nothing; else null, and the function is not called.
	template <typename AcceptType>
	UFunction* FindOneParameterFunction(UUserWidget& Widget, const TCHAR* Name, AcceptType Accepts, FProperty*& OutParameter)
	{
		UFunction* Function = Widget.FindFunction(FName(Name));
		// NumParms counts a return value as well, so the last test catches the function whose only
		// entry is its return value.
		if (!Function || Function->NumParms != 1 || Function->GetReturnProperty()) return nullptr;
		// A Blueprint function's local variables are properties of it too, so the parameter flag
		// is needed to skip them. By-reference parameters carry the out flag and are refused.
		for (TFieldIterator<FProperty> It(Function); It; ++It)
		{
			if (It->HasAnyPropertyFlags(CPF_Parm) && !It->HasAnyPropertyFlags(CPF_OutParm) && Accepts(**It))
			{
				OutParameter = *It;
				return Function;
			}
		}
		return nullptr;
	}

	// Calls the function with a zeroed block of its own size, the parameter set by Write.
	template <typename WriteType>
	void CallWithParameter(UUserWidget& Widget, UFunction* Function, FProperty* Parameter, WriteType Write)
	{
		FStructOnScope Parms(Function);
		// Parameter must belong to Function, because its offset is applied to this block. Parms
		// frees the block at the end of the scope, so writing and calling both happen inside it.
		Write(Parameter->ContainerPtrToValuePtr<void>(Parms.GetStructMemory()));
		Widget.ProcessEvent(Function, Parms.GetStructMemory());
	}

	bool IsStructOf(const FProperty& Property, const UScriptStruct* Struct)
	{
		const FStructProperty* StructProperty = CastField<FStructProperty>(&Property);
		return StructProperty && StructProperty->Struct == Struct;
	}

	// Reads the same class default object that the constructor may repair, so a repaired path
	// shows here at once.
	const UVantorConfig& Config() { return *GetDefault<UVantorConfig>(); }
}

FVirtualCameraHUD::FVirtualCameraHUD(uint64 ViewportID)
{
	UVantorConfig* Settings = GetMutableDefault<UVantorConfig>();
	UClass* Class = LoadHUDClass(Settings->DefaultViewportWidget.ToString());
	if (!Class)
	{
		// The project setting is repaired for good.
		Settings->DefaultViewportWidget = Settings->DefaultViewportWidgetPath;
		// If the fallback class does not load either, Class stays null and the HUD lives on
		// without a widget.
		Class = LoadHUDClass(Settings->DefaultViewportWidgetPath);
		Settings->SaveConfig(CPF_Config);
	}
	UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	if (Class && World) Widget = CreateWidget<UUserWidget>(World, Class, NAME_None);
	// Bound even when no widget was made; the handlers check for one themselves.
	LensChangedHandle = FVantorRuntimeDelegates::OnLensChanged.AddRaw(this, &FVirtualCameraHUD::OnLensChanged);
	LensesModifiedHandle = FVantorRuntimeDelegates::OnLensesModified.AddRaw(this, &FVirtualCameraHUD::OnLensesModified);
	if (UUserWidget* Live = GetLiveWidget(); Live && IsDefaultHUD())
	{
		FProperty* Parameter = nullptr;
		// Both types hold eight bytes, so the id is copied bit for bit. An id of 2^63 or more
		// reads as negative in a signed parameter.
		const auto IsId = [](const FProperty& Property) { return CastField<FInt64Property>(&Property) || CastField<FUInt64Property>(&Property); };
		if (UFunction* SetID = FindOneParameterFunction(*Live, TEXT("SetID"), IsId, Parameter))
		{
			CallWithParameter(*Live, SetID, Parameter, [ViewportID](void* Value) { std::memcpy(Value, &ViewportID, sizeof(ViewportID)); });
		}
	}
	ApplicationModeHandle = FVantorModule::OnVantorHUDConfigurationChanged.AddRaw(this, &FVirtualCameraHUD::UpdateConfiguration);
}

FVirtualCameraHUD::~FVirtualCameraHUD()
{
	// Whether or not a widget was made, nothing may call into this HUD once it is gone.
	FVantorRuntimeDelegates::OnLensChanged.Remove(LensChangedHandle);
	FVantorRuntimeDelegates::OnLensesModified.Remove(LensesModifiedHandle);
	FVantorModule::OnVantorHUDConfigurationChanged.Remove(ApplicationModeHandle);
	Widget = nullptr;
}

UUserWidget* FVirtualCameraHUD::GetLiveWidget() const
{
	return Widget && Widget->IsValidLowLevel() ? Widget : nullptr;
}

bool FVirtualCameraHUD::IsDefaultHUD() const
{
	// Compares the exact class path, so a Blueprint derived from the default HUD does not count as
	// the default.
	return Widget && Widget->GetClass()->GetPathName().Equals(Config().DefaultViewportWidgetPath + TEXT("_C"), ESearchCase::IgnoreCase);
}

void FVirtualCameraHUD::SetViewportSize(FVector2D Size)
{
	constexpr double Threshold = 0.0001;
	// One axis is enough to pass: 1920x1080 to 1920x1081 is sent on. The last size starts at zero,
	// so a first size of 0x0 is dropped.
	if (!Widget || (FMath::Abs(Size.X - LastViewportSize.X) <= Threshold && FMath::Abs(Size.Y - LastViewportSize.Y) <= Threshold)) return;
	LastViewportSize = Size;
	UUserWidget* Live = GetLiveWidget();
	if (!Live) return;
	if (IsDefaultHUD())
	{
		FProperty* Parameter = nullptr;
		const auto IsVector2D = [](const FProperty& Property) { return IsStructOf(Property, TBaseStructure<FVector2D>::Get()); };
		if (UFunction* Function = FindOneParameterFunction(*Live, TEXT("SetViewportSize"), IsVector2D, Parameter))
		{
			CallWithParameter(*Live, Function, Parameter, [Size](void* Value) { *static_cast<FVector2D*>(Value) = Size; });
		}
	}
	// Unlike the function calls, the flag is set on a HUD of any class, provided it has a bool of
	// this name. It is written only when a new size gets this far.
	if (const FBoolProperty* Overlap = CastField<FBoolProperty>(Live->GetClass()->FindPropertyByName(TEXT("bOverlapViewport"))))
	{
		Overlap->SetPropertyValue_InContainer(Live, Config().OverlapsHUDWithViewport);
	}
}

void FVirtualCameraHUD::UpdateConfiguration()
{
	UUserWidget* Live = GetLiveWidget();
	if (!Live || !IsDefaultHUD()) return;
	FProperty* Parameter = nullptr;
	const auto IsMode = [](const FProperty& Property) {
		const FEnumProperty* Enum = CastField<FEnumProperty>(&Property);
		// A plain uint8 parameter is a byte property too, and one byte is what gets written below.
		return (Enum && Enum->GetEnum() == StaticEnum<EUApplicationMode>()) || CastField<FByteProperty>(&Property);
	};
	if (UFunction* Function = FindOneParameterFunction(*Live, TEXT("SetHUDConfiguration"), IsMode, Parameter))
	{
		const uint8 Mode = static_cast<uint8>(UVantorFunctions::GetApplicationMode());
		CallWithParameter(*Live, Function, Parameter, [Mode](void* Value) { *static_cast<uint8*>(Value) = Mode; });
	}
}

void FVirtualCameraHUD::OnLensChanged(FVantorAssetIdentifier Lens)
{
	UUserWidget* Live = GetLiveWidget();
	if (!Live || !IsDefaultHUD()) return;
	FProperty* Parameter = nullptr;
	const auto IsIdentifier = [](const FProperty& Property) {
		return IsStructOf(Property, FVantorIdentifier::StaticStruct()) || CastField<FUInt32Property>(&Property) || CastField<FIntProperty>(&Property);
	};
	UFunction* Function = FindOneParameterFunction(*Live, TEXT("OnLensChanged"), IsIdentifier, Parameter);
	// Exactly four bytes are copied, so the whole parameter block must be four bytes. An
	// identifier struct of eight bytes would match by type but stop here.
	if (!Function || Function->ParmsSize != sizeof(uint32)) return;
	const uint32 Identifier = Lens.Identifier.Identifier;
	CallWithParameter(*Live, Function, Parameter, [Identifier](void* Value) { std::memcpy(Value, &Identifier, sizeof(Identifier)); });
}

void FVirtualCameraHUD::OnLensesModified()
{
	UUserWidget* Live = GetLiveWidget();
	if (!Live || !IsDefaultHUD()) return;
	UFunction* Function = Live->FindFunction(TEXT("LoadLensOptions"));
	// With no parameters and no return value there is no block to pass, so null is enough.
	if (Function && Function->NumParms == 0) Live->ProcessEvent(Function, nullptr);
}
