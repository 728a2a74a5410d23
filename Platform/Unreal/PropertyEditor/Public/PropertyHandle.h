// IPropertyHandle: one property of the objects or struct a details view edits, read and written
// through the view: a write is one undo record (or joins the open transaction) unless
// NotTransactable, always marks the objects' packages dirty and tells the objects, and, unless
// interactive, ends in the view's finished-changing event.
#pragma once

#include "CoreMinimal.h"
#include "UObject/UnrealType.h"

class SWidget;

namespace FPropertyAccess
{
	enum Result
	{
		// The edited objects hold different values.
		MultipleValues,
		Fail,
		Success,
	};
}

namespace EPropertyValueSetFlags
{
	typedef uint32 Type;
	const Type DefaultFlags = 0;
	const Type NotTransactable = 1 << 0;
	const Type InteractiveChange = 1 << 1;
	const Type InstanceObjects = 1 << 2;
	const Type ResetToDefault = 1 << 3;
}

class PROPERTYEDITOR_API IPropertyHandle : public TSharedFromThis<IPropertyHandle>
{
public:
	virtual ~IPropertyHandle() = default;

	virtual bool IsValidHandle() const = 0;
	virtual FProperty* GetProperty() const = 0;
	virtual FName GetPropertyName() const
	{
		const FProperty* Property = GetProperty();
		return Property ? Property->GetFName() : NAME_None;
	}
	virtual FText GetPropertyDisplayName() const = 0;
	virtual bool IsEditConst() const = 0;
	virtual uint32 GetNumOuterObjects() const = 0;
	virtual void GetOuterObjects(TArray<UObject*>& OuterObjects) const = 0;

	// Among the children, and with bRecurse among theirs, depth first.
	virtual TSharedPtr<IPropertyHandle> GetChildHandle(FName ChildName, bool bRecurse = true) const = 0;
	virtual TSharedPtr<IPropertyHandle> GetChildHandle(uint32 Index) const = 0;
	virtual FPropertyAccess::Result GetNumChildren(uint32& OutNumChildren) const = 0;
	virtual TSharedPtr<IPropertyHandle> GetParentHandle() const = 0;

	virtual FPropertyAccess::Result GetValue(bool& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(uint8& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(int32& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(float& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(double& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(FString& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(FName& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(FText& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(UObject*& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(FVector2D& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(FVector& OutValue) const = 0;

	virtual FPropertyAccess::Result SetValue(const bool& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const uint8& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const int32& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const float& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const double& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const FString& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const FName& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const FText& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(UObject* const& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const FVector2D& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const FVector& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;

	// The value as the engine writes it as text; MultipleValues when the objects differ.
	virtual FPropertyAccess::Result GetValueAsFormattedString(FString& OutValue) const = 0;
	virtual FPropertyAccess::Result SetValueFromFormattedString(const FString& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;

	// Runs the view's finished-changing listeners for this property.
	virtual void NotifyFinishedChangingProperties() = 0;

	virtual TSharedRef<SWidget> CreatePropertyNameWidget(const FText& NameOverride = FText::GetEmpty(), const FText& ToolTipOverride = FText::GetEmpty()) const = 0;
	virtual TSharedRef<SWidget> CreatePropertyValueWidget(bool bDisplayDefaultPropertyButtons = true) const = 0;
};
