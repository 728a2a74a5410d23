// FCurvePairCustomization: a lens calibration value that is a constant or a curve asset, shown
// as one row: the name with a "Constant"/"Curve" type button, and the editor of the chosen source.
#pragma once

#include "IPropertyTypeCustomization.h"

class IPropertyHandle;
class SWidget;

template <typename PairType>
class FCurvePairCustomization : public IPropertyTypeCustomization
{
public:
	static TSharedRef<IPropertyTypeCustomization> MakeInstance() { return MakeShared<FCurvePairCustomization<PairType>>(); }

	void CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow, IPropertyTypeCustomizationUtils& CustomizationUtils) override;
	void CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder, IPropertyTypeCustomizationUtils& CustomizationUtils) override;

private:
	TSharedRef<SWidget> MakeTypeMenu(const TSharedRef<IPropertyHandle>& ChosenTypeHandle);
	void SelectType(TSharedRef<IPropertyHandle> ChosenTypeHandle, uint8 Type);
	bool IsTypeChosen(uint8 Type) const { return CachedChosenType == Type; }
	FText GetTypeLabel() const;
	int32 GetShownSource() const { return CachedChosenType != 0 ? 1 : 0; }

	// The type the row shows: read when the rows are built, then changed only by the menu.
	uint8 CachedChosenType = 0;
};
