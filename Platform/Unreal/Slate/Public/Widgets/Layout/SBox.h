// SBox: one child with sizes of its own. A width or height override is the box's desired size
// along that axis; otherwise the child's desired size plus padding, kept between the minimum
// and maximum desired sizes that are set.
#pragma once

#include "Types/SlateStructs.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SPanel.h"

// Gives one child a size of the caller's choosing and declares no painting of its own. As a panel,
// not a compound widget, it has to hold the child slot itself and hand it out through GetChildren.
// The size attributes have plain counterparts in Frame; measuring and arranging are const and
// cannot refresh those, so UpdateAttributes has to run first.
class SLATE_API SBox : public SPanel
{
public:
	// The size arguments have no initial value here and so start unset, which is not the same as
	// zero. With zero padding as well, a box given no arguments adds nothing to its child's size.
	SLATE_BEGIN_ARGS(SBox) : _HAlign(HAlign_Fill), _VAlign(VAlign_Fill), _Padding(FMargin(0.0f)) {}
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ATTRIBUTE(FOptionalSize, WidthOverride)
	SLATE_ATTRIBUTE(FOptionalSize, HeightOverride)
	SLATE_ATTRIBUTE(FOptionalSize, MinDesiredWidth)
	SLATE_ATTRIBUTE(FOptionalSize, MinDesiredHeight)
	SLATE_ATTRIBUTE(FOptionalSize, MaxDesiredWidth)
	SLATE_ATTRIBUTE(FOptionalSize, MaxDesiredHeight)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SBox();
	void Construct(const FArguments& InArgs);

	// The address of a member: it stays owned by the box and is valid only while the box lives.
	FChildren* GetChildren() override { return &ChildSlot; }
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	void SetHAlign(EHorizontalAlignment InAlignment) { ChildSlot.HAlign(InAlignment); }
	void SetVAlign(EVerticalAlignment InAlignment) { ChildSlot.VAlign(InAlignment); }
	void SetPadding(const TAttribute<FMargin>& InPadding) { Padding = InPadding; }
	// Pass an unset FOptionalSize to drop the override; a size of 0 would count as an override of
	// zero width.
	void SetWidthOverride(const TAttribute<FOptionalSize>& InWidth) { WidthOverride = InWidth; }
	void SetHeightOverride(const TAttribute<FOptionalSize>& InHeight) { HeightOverride = InHeight; }
	void SetMinDesiredWidth(const TAttribute<FOptionalSize>& InWidth) { MinDesiredWidth = InWidth; }
	void SetMinDesiredHeight(const TAttribute<FOptionalSize>& InHeight) { MinDesiredHeight = InHeight; }
	void SetMaxDesiredWidth(const TAttribute<FOptionalSize>& InWidth) { MaxDesiredWidth = InWidth; }
	void SetMaxDesiredHeight(const TAttribute<FOptionalSize>& InHeight) { MaxDesiredHeight = InHeight; }

protected:
	// For example, a width override of 200 gives 200 for a child 120 wide. Without it, padding of
	// 4 on each side gives 128, which a minimum of 150 raises to 150.
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	void UpdateAttributes() override;

	FCompoundWidgetOneChildSlot ChildSlot;

private:
	TAttribute<FMargin> Padding;
	TAttribute<FOptionalSize> WidthOverride;
	TAttribute<FOptionalSize> HeightOverride;
	TAttribute<FOptionalSize> MinDesiredWidth;
	TAttribute<FOptionalSize> MinDesiredHeight;
	TAttribute<FOptionalSize> MaxDesiredWidth;
	TAttribute<FOptionalSize> MaxDesiredHeight;

	// One member for each size attribute above; padding is not among them.
	struct FFrameSizes
	{
		FOptionalSize Width, Height, MinWidth, MinHeight, MaxWidth, MaxHeight;
	};
	FFrameSizes Frame;
};
