// FColorProfileCustomization: how the details panel edits a colour profile
// (FColorProfileSettings): one row, its name and a drop-down of the OpenColorIO configuration's
// input colour spaces; a pick stores the entry's name, with no undo record.
#pragma once

#include "IPropertyTypeCustomization.h"
#include "Types/SlateEnums.h"

class IPropertyHandle;
class SWidget;

class FColorProfileCustomization : public IPropertyTypeCustomization
{
public:
	FColorProfileCustomization();

	static TSharedRef<IPropertyTypeCustomization> MakeInstance() { return MakeShared<FColorProfileCustomization>(); }

	void CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow, IPropertyTypeCustomizationUtils& CustomizationUtils) override;
	// No child rows: the name is edited through the header's drop-down only.
	void CustomizeChildren(TSharedRef<IPropertyHandle>, IDetailChildrenBuilder&, IPropertyTypeCustomizationUtils&) override {}

private:
	TSharedRef<SWidget> MakeColorSpaceWidget(TSharedPtr<FString> Option) const;
	FText GetSelectedColorSpaceText() const;
	void OnColorSpaceSelected(TSharedPtr<FString> Picked, ESelectInfo::Type SelectType);
	// The first entry equal to Name ignoring case; 0 when none is.
	int32 FindColorSpaceIndex(const FString& Name) const;

	TSharedPtr<IPropertyHandle> ColorSpaceNameHandle;
	TArray<TSharedPtr<FString>> ColorSpaceOptions;
	TArray<FString> ColorSpaceNames;
	int32 SelectedIndex = 0;
};
