// SOverlay: children stacked over one another, each in the whole panel with its slot's padding
// and alignment; a later slot paints above every layer of the slots before it.
#pragma once

#include "Layout/BasicLayoutWidgetSlot.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SPanel.h"

class SLATE_API SOverlay : public SPanel
{
public:
	class FOverlaySlot : public FBasicLayoutWidgetSlot
	{
	public:
		struct FSlotArguments : public TBoxPanelSlotArguments<FOverlaySlot, FSlotArguments>
		{
			using TBoxPanelSlotArguments::TBoxPanelSlotArguments;
		};
	};

	SLATE_BEGIN_ARGS(SOverlay) {}
	SLATE_SLOT_ARGUMENT(FOverlaySlot, Slots)
	SLATE_END_ARGS()

	SOverlay();
	void Construct(const FArguments& InArgs);

	static FOverlaySlot::FSlotArguments Slot() { return FOverlaySlot::FSlotArguments(MakeUnique<FOverlaySlot>()); }
	using FScopedWidgetSlotArguments = TScopedBoxSlotArguments<FOverlaySlot::FSlotArguments, FOverlaySlot, FOverlaySlot>;
	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(Children, INDEX_NONE); }
	int32 GetNumWidgets() const { return Children.Num(); }

	FChildren* GetChildren() override { return &Children; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	TPanelChildren<FOverlaySlot> Children;
};
