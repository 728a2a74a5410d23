// FPropertyPath: the chain of properties from a details view's edited object or struct down to
// one property.
#pragma once

#include "CoreMinimal.h"
#include "UObject/UnrealType.h"

struct FPropertyInfo
{
	FProperty* Property = nullptr;
	int32 ArrayIndex = INDEX_NONE;
};

class PROPERTYEDITOR_API FPropertyPath
{
public:
	int32 GetNumProperties() const { return Properties.Num(); }
	const FPropertyInfo& GetPropertyInfo(int32 Index) const { return Properties[Index]; }
	const FPropertyInfo& GetRootProperty() const { return Properties[0]; }
	const FPropertyInfo& GetLeafMostProperty() const { return Properties.Last(); }
	void AddProperty(const FPropertyInfo& InProperty) { Properties.Add(InProperty); }
	// The property names joined with ".", an element's index in brackets.
	FString ToString(const TCHAR* Separator = TEXT(".")) const;

private:
	TArray<FPropertyInfo> Properties;
};
