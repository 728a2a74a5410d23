// FPropertyEditorModule: the property editor, with the property-type layouts registered by
// type name (a struct's name without its prefix, as the details panel looks them up).
#pragma once

#include "CoreMinimal.h"
#include "IPropertyTypeCustomization.h"
#include "Modules/ModuleInterface.h"

class UStruct;
class FPropertyEditorModule;

struct FCustomPropertyTypeLayoutMap
{
};

namespace UE::StandIn
{
	// The type names with a layout now, in registration order.
	PROPERTYEDITOR_API TArray<FName> GetCustomPropertyTypeLayoutNames(const FPropertyEditorModule& PropertyEditor);
}

class PROPERTYEDITOR_API FPropertyEditorModule : public IModuleInterface
{
public:
	void RegisterCustomPropertyTypeLayout(FName PropertyTypeName, FOnGetPropertyTypeCustomizationInstance PropertyTypeLayoutDelegate,
		TSharedPtr<IPropertyTypeIdentifier> Identifier = nullptr);
	void UnregisterCustomPropertyTypeLayout(FName PropertyTypeName, TSharedPtr<IPropertyTypeIdentifier> Identifier = nullptr);
	// Whether a layout is registered under the struct's name.
	bool IsCustomizedStruct(const UStruct* Struct, const FCustomPropertyTypeLayoutMap& InstancePropertyTypeLayoutMap) const;

private:
	friend TArray<FName> UE::StandIn::GetCustomPropertyTypeLayoutNames(const FPropertyEditorModule&);

	struct FPropertyTypeLayout
	{
		FName TypeName;
		FOnGetPropertyTypeCustomizationInstance Delegate;
		TSharedPtr<IPropertyTypeIdentifier> Identifier;
	};

	TArray<FPropertyTypeLayout> Layouts;
};
