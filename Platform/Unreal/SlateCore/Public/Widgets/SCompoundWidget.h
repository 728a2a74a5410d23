// SCompoundWidget: a widget made of one child, its ChildSlot, aligned in it with padding.
#pragma once

#include "Layout/BasicLayoutWidgetSlot.h"
#include "Layout/Children.h"
#include "Widgets/SWidget.h"

// The one child of a compound widget, filled with `ChildSlot [ ... ]`.
class SLATECORE_API FCompoundWidgetOneChildSlot : public FBasicLayoutWidgetSlot, public FChildren
{
public:
	explicit FCompoundWidgetOneChildSlot(SWidget* InOwner) { SetOwner(InOwner); }

	FCompoundWidgetOneChildSlot& operator[](const TSharedRef<SWidget>& InChild)
	{
		AttachWidget(InChild);
		return *this;
	}
	FCompoundWidgetOneChildSlot& HAlign(EHorizontalAlignment InAlignment)
	{
		SetHorizontalAlignment(InAlignment);
		return *this;
	}
	FCompoundWidgetOneChildSlot& VAlign(EVerticalAlignment InAlignment)
	{
		SetVerticalAlignment(InAlignment);
		return *this;
	}
	FCompoundWidgetOneChildSlot& Padding(const FMargin& InPadding)
	{
		SetPadding(InPadding);
		return *this;
	}

	int32 Num() const override { return 1; }
	TSharedRef<SWidget> GetChildAt(int32) override { return GetWidget(); }
	TSharedRef<const SWidget> GetChildAt(int32) const override { return GetWidget(); }
	const TSharedRef<SWidget>& GetChildRefAt(int32) override { return GetWidget(); }
};

class SLATECORE_API SCompoundWidget : public SWidget
{
public:
	FChildren* GetChildren() override { return &ChildSlot; }

protected:
	SCompoundWidget();

	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

	FCompoundWidgetOneChildSlot ChildSlot;
};
