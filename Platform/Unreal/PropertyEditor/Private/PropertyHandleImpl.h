// FPropertyHandleImpl: a property of the values a details view edits (one per edited object or
// struct), with its children: a struct's editable properties, an array's elements, a map's values.
#pragma once

#include "CoreMinimal.h"
#include "DetailsViewContext.h"
#include "EditCondition.h"
#include "PropertyHandle.h"
#include "PropertyPath.h"

class FPropertyHandleImpl : public IPropertyHandle
{
public:
	struct FValue
	{
		// The struct or object memory the property lives in, and the property's own memory.
		void* Container = nullptr;
		void* Address = nullptr;
		TWeakObjectPtr<UObject> Owner;
	};

	FPropertyHandleImpl(TWeakPtr<FDetailsViewContext> InView, FProperty* InProperty, FProperty* InMemberProperty, TArray<FValue> InValues,
		TWeakPtr<FPropertyHandleImpl> InParent, FPropertyPath InPath, FText InNameOverride = FText::GetEmpty());

	bool IsValidHandle() const override;
	FProperty* GetProperty() const override { return Property; }
	FText GetPropertyDisplayName() const override;
	bool IsEditConst() const override;
	uint32 GetNumOuterObjects() const override { return Values.Num(); }
	void GetOuterObjects(TArray<UObject*>& OuterObjects) const override;

	TSharedPtr<IPropertyHandle> GetChildHandle(FName ChildName, bool bRecurse = true) const override;
	TSharedPtr<IPropertyHandle> GetChildHandle(uint32 Index) const override;
	FPropertyAccess::Result GetNumChildren(uint32& OutNumChildren) const override;
	TSharedPtr<IPropertyHandle> GetParentHandle() const override { return Parent.Pin(); }

	FPropertyAccess::Result GetValue(bool& OutValue) const override;
	FPropertyAccess::Result GetValue(uint8& OutValue) const override;
	FPropertyAccess::Result GetValue(int32& OutValue) const override;
	FPropertyAccess::Result GetValue(float& OutValue) const override;
	FPropertyAccess::Result GetValue(double& OutValue) const override;
	FPropertyAccess::Result GetValue(FString& OutValue) const override;
	FPropertyAccess::Result GetValue(FName& OutValue) const override;
	FPropertyAccess::Result GetValue(FText& OutValue) const override;
	FPropertyAccess::Result GetValue(UObject*& OutValue) const override;
	FPropertyAccess::Result GetValue(FVector2D& OutValue) const override;
	FPropertyAccess::Result GetValue(FVector& OutValue) const override;

	FPropertyAccess::Result SetValue(const bool& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const uint8& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const int32& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const float& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const double& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const FString& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const FName& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const FText& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(UObject* const& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const FVector2D& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;
	FPropertyAccess::Result SetValue(const FVector& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;

	FPropertyAccess::Result GetValueAsFormattedString(FString& OutValue) const override;
	FPropertyAccess::Result SetValueFromFormattedString(const FString& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) override;

	void NotifyFinishedChangingProperties() override;

	TSharedRef<SWidget> CreatePropertyNameWidget(const FText& NameOverride = FText::GetEmpty(), const FText& ToolTipOverride = FText::GetEmpty()) const override;
	TSharedRef<SWidget> CreatePropertyValueWidget(bool bDisplayDefaultPropertyButtons = true) const override;

	// The handles of the children, built once.
	const TArray<TSharedRef<FPropertyHandleImpl>>& GetChildren() const;
	const FPropertyPath& GetPath() const { return Path; }
	// The names from the edited object or struct down, joined with ".".
	FString GetPathString() const { return Path.ToString(); }
	// Whether this property's and its parents' edit conditions hold; Hiding picks the conditions
	// that hide (else those that disable).
	bool EditConditionsHold(bool bHiding) const;
	TSharedPtr<FDetailsViewContext> GetView() const { return View.Pin(); }
	// A value widget is usable while the view edits and the conditions that disable hold.
	bool IsValueEditable() const;

private:
	// Whether the cached element handles no longer match the array (emptied, grown or refilled
	// since), as the engine's tree would regenerate them.
	bool AreElementsMoved() const;
	template <typename T>
	FPropertyAccess::Result ReadAll(T& OutValue, TFunctionRef<bool(const void* Address, T& Value)> Read) const;
	// One undo record unless NotTransactable; the finished-changing event unless interactive.
	FPropertyAccess::Result WriteAll(EPropertyValueSetFlags::Type Flags, TFunctionRef<bool(void* Address)> Write);

	TWeakPtr<FDetailsViewContext> View;
	FProperty* Property;
	FProperty* MemberProperty;
	TArray<FValue> Values;
	TWeakPtr<FPropertyHandleImpl> Parent;
	FPropertyPath Path;
	FText NameOverride;
	FEditCondition EditCondition;
	bool bEditConditionHides = false;
	mutable TOptional<TArray<TSharedRef<FPropertyHandleImpl>>> Children;
};
