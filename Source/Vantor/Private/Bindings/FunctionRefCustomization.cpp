#include "Bindings/FunctionRefCustomization.h"

#include "Bindings/BindingsStructs.h"
#include "DetailWidgetRow.h"
#include "IDetailChildrenBuilder.h"
#include "IDetailPropertyRow.h"
#include "IStructureDetailsView.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "PropertyHandle.h"
#include "Reflection/FunctionsByName.h"
#include "Slate/SDropDownWidget.h"
#include "Styling/AppStyle.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	bool IsActorTarget(const TSharedPtr<IPropertyHandle>& TargetHandle)
	{
		uint8 Target = 0;
		return TargetHandle && TargetHandle->GetValue(Target) == FPropertyAccess::Success && Target == uint8(EFunctionRefTarget::Actor);
	}

	UFunction* FindNamedFunction(UObject* Target, const FString& Name)
	{
		return Target ? FindFunctionByNameIgnoreCase(ResolveFunctionOwnerClass(Target), Name) : nullptr;
	}
}

void FFunctionRefCustomization::CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow, IPropertyTypeCustomizationUtils&)
{
	HeaderRow.NameContent()[SNew(STextBlock).Text(PropertyHandle->GetPropertyDisplayName()).Font(FAppStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))];
}

void FFunctionRefCustomization::CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder, IPropertyTypeCustomizationUtils&)
{
	TargetHandle = PropertyHandle->GetChildHandle(TEXT("Target"));
	LibraryHandle = PropertyHandle->GetChildHandle(TEXT("TargetLibrary"));
	ActorHandle = PropertyHandle->GetChildHandle(TEXT("TargetActor"));
	FunctionHandle = PropertyHandle->GetChildHandle(TEXT("Function"));
	ParamsHandle = PropertyHandle->GetChildHandle(TEXT("FunctionParams"));

	if (TargetHandle) ChildBuilder.AddProperty(TargetHandle.ToSharedRef());
	if (LibraryHandle)
	{
		ChildBuilder.AddProperty(LibraryHandle.ToSharedRef()).Visibility(TAttribute<EVisibility>::Create([this]() {
			return !TargetHandle || !IsActorTarget(TargetHandle) ? EVisibility::Visible : EVisibility::Collapsed;
		}));
	}
	if (ActorHandle)
	{
		ChildBuilder.AddProperty(ActorHandle.ToSharedRef()).Visibility(TAttribute<EVisibility>::Create([this]() {
			return IsActorTarget(TargetHandle) ? EVisibility::Visible : EVisibility::Collapsed;
		}));
	}

	const FText FunctionLabel = NSLOCTEXT("FunctionRef", "Function", "Function");
	FDetailWidgetRow& FunctionRow = ChildBuilder.AddCustomRow(FunctionLabel);
	FunctionRow.NameContent()[SNew(STextBlock).Text(FunctionLabel).Font(FAppStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))];
	FunctionRow.ValueContent()
		.MaxDesiredWidth(1024.0f)
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight()
			[
				SNew(SDropDownWidget)
				.IsEnabled_Lambda([this]() { return ResolveTarget() != nullptr; })
				.SelectedText_Lambda([this]() {
					FString Function = TEXT("ERROR");
					if (FunctionHandle) FunctionHandle->GetValue(Function);
					return Function;
				})
				.Options_Lambda([this]() { return GetFunctionOptions(); })
				.OnItemChosen(this, &FFunctionRefCustomization::HandleFunctionChosen)
			]
			+ SVerticalBox::Slot().AutoHeight()[SAssignNew(ParametersBox, SVerticalBox)]
		];

	FString Function;
	if (FunctionHandle) FunctionHandle->GetValue(Function);
	RebuildParameters(Function);
}

UObject* FFunctionRefCustomization::ResolveTarget() const
{
	const TSharedPtr<IPropertyHandle>& Handle = IsActorTarget(TargetHandle) ? ActorHandle : LibraryHandle;
	UObject* Target = nullptr;
	if (Handle) Handle->GetValue(Target);
	return Target;
}

TArray<FString> FFunctionRefCustomization::GetFunctionOptions() const
{
	UObject* Target = ResolveTarget();
	if (!Target) return {};
	TArray<FString> Callable;
	for (const FString& Name : GetFunctionNames(Target, 0x80))
	{
		// Only what a reference may call: a listed function that is not would never run.
		const UFunction* Function = FindNamedFunction(Target, Name);
		if (Function && Function->HasAnyFunctionFlags(FUNC_BlueprintCallable)) Callable.Add(Name);
	}
	Callable.Sort([](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; });
	Callable.Insert(FString(), 0);
	return Callable;
}

void FFunctionRefCustomization::HandleFunctionChosen(FString Name)
{
	if (FunctionHandle) FunctionHandle->SetValue(Name);
	if (ParamsHandle) ParamsHandle->SetValue(FString());
	RebuildParameters(Name);
}

void FFunctionRefCustomization::RebuildParameters(const FString& FunctionName)
{
	if (!ParametersBox) return;
	ParametersBox->ClearChildren();
	ParametersView.Reset();
	UFunction* Function = FindNamedFunction(ResolveTarget(), FunctionName);
	if (!Function || !ParamsHandle) return;

	FString Arguments;
	ParamsHandle->GetValue(Arguments);
	const TSharedPtr<FStructOnScope> Params = MakeFunctionParams(Function, Arguments);
	FPropertyEditorModule& PropertyEditor = FModuleManager::GetModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	FDetailsViewArgs ViewArgs;
	// Parameters are not editable properties: shown all the same.
	ViewArgs.bForceHiddenPropertyVisibility = true;
	ViewArgs.NameAreaSettings = FDetailsViewArgs::HideNameArea;
	ViewArgs.bAllowSearch = false;
	ParametersView = PropertyEditor.CreateStructureDetailView(ViewArgs, FStructureDetailsViewArgs(), Params, FText::GetEmpty());
	// The view, held here, keeps the block its delegate writes from.
	ParametersView->GetOnFinishedChangingPropertiesDelegate().AddLambda([this, Function, Params](const FPropertyChangedEvent&) {
		ParamsHandle->SetValue(ExportFunctionArguments(Function, Params));
	});
	ParametersBox->AddSlot().AutoHeight()[ParametersView->GetWidget().ToSharedRef()];
}
