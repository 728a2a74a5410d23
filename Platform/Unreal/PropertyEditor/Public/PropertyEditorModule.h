// FPropertyEditorModule: the property editor: details views over objects and structs, and the
// property-type layouts registered by type name (a struct's name without its prefix, as the
// details panel looks them up).
#pragma once

#include "CoreMinimal.h"
#include "DetailsViewArgs.h"
#include "IDetailsView.h"
#include "IPropertyTypeCustomization.h"
#include "IStructureDetailsView.h"
#include "Modules/ModuleInterface.h"

class UStruct;
class FPropertyEditorModule;
class FStructOnScope;
class IPropertyHandle;

struct FCustomPropertyTypeLayoutMap
{
};

namespace UE::StandIn
{
	// The type names with a layout now, in registration order.
	PROPERTYEDITOR_API TArray<FName> GetCustomPropertyTypeLayoutNames(const FPropertyEditorModule& PropertyEditor);
	// The layout a details view lays the type out with; unbound when none is registered.
	PROPERTYEDITOR_API FOnGetPropertyTypeCustomizationInstance FindCustomPropertyTypeLayout(const FPropertyEditorModule& PropertyEditor, FName TypeName);

	// A row of a details view as a test reads it: by its property path from the edited object or
	// struct ("DistortionModel.K1", a customized struct's custom row under the struct's path).
	struct FDetailRowState
	{
		bool bFound = false;
		// The row's category as its property names it ("A|B" for a sub-category).
		FString Category;
		// The value as text; "Multiple Values" when the edited objects differ.
		FString Value;
		// Collapsed or hidden when the row or a panel above it is.
		EVisibility Visibility = EVisibility::Collapsed;
		// Whether the row's value widget and every panel above it are enabled.
		bool bEnabled = false;
		TSharedPtr<IPropertyHandle> Handle;
		TSharedPtr<SWidget> RowWidget;
		TSharedPtr<SWidget> ValueWidget;
	};
	PROPERTYEDITOR_API FDetailRowState FindDetailRow(const IDetailsView& View, const FString& PropertyPath);
	// The paths of the view's rows, in the order they are shown.
	PROPERTYEDITOR_API TArray<FString> GetDetailRowPaths(const IDetailsView& View);
}

class PROPERTYEDITOR_API FPropertyEditorModule : public IModuleInterface
{
public:
	virtual TSharedRef<IDetailsView> CreateDetailView(const FDetailsViewArgs& DetailsViewArgs);
	virtual TSharedRef<IStructureDetailsView> CreateStructureDetailView(const FDetailsViewArgs& DetailsViewArgs,
		const FStructureDetailsViewArgs& StructureDetailsViewArgs, TSharedPtr<FStructOnScope> StructData, const FText& CustomName = FText::GetEmpty());

	void RegisterCustomPropertyTypeLayout(FName PropertyTypeName, FOnGetPropertyTypeCustomizationInstance PropertyTypeLayoutDelegate,
		TSharedPtr<IPropertyTypeIdentifier> Identifier = nullptr);
	void UnregisterCustomPropertyTypeLayout(FName PropertyTypeName, TSharedPtr<IPropertyTypeIdentifier> Identifier = nullptr);
	// Whether a layout is registered under the struct's name.
	bool IsCustomizedStruct(const UStruct* Struct, const FCustomPropertyTypeLayoutMap& InstancePropertyTypeLayoutMap) const;

private:
	friend TArray<FName> UE::StandIn::GetCustomPropertyTypeLayoutNames(const FPropertyEditorModule&);
	friend FOnGetPropertyTypeCustomizationInstance UE::StandIn::FindCustomPropertyTypeLayout(const FPropertyEditorModule&, FName);

	struct FPropertyTypeLayout
	{
		FName TypeName;
		FOnGetPropertyTypeCustomizationInstance Delegate;
		TSharedPtr<IPropertyTypeIdentifier> Identifier;
	};

	TArray<FPropertyTypeLayout> Layouts;
};
