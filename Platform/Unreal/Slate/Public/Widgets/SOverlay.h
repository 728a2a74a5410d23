// SOverlay: children stacked in the same space, each placed by its slot's padding and alignment.
// Slots are painted in order, each on layers above the one before, so a later slot covers an
// earlier one; the desired size is the largest child's. A collapsed child takes no part.
#pragma once

#include "Layout/BasicLayoutWidgetSlot.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SPanel.h"

class SLATE_API SOverlay : public SPanel
{
public:
	class SLATE_API FOverlaySlot : public FBasicLayoutWidgetSlot
	{
	public:
		struct FSlotArguments : public TBoxPanelSlotArguments<FOverlaySlot, FSlotArguments>
		{
			using TBoxPanelSlotArguments::TBoxPanelSlotArguments;
		};

		// Slots are stacked by it, lowest at the bottom; equal ones in the order added.
		int32 GetZOrder() const { return ZOrder; }

	private:
		friend class SOverlay;
		int32 ZOrder = 0;
	};
	// Slot arguments of AddSlot: the slot goes into the stack at the end of the statement that made it.
	class FScopedWidgetSlotArguments : public FOverlaySlot::FSlotArguments
	{
	public:
		FScopedWidgetSlotArguments(TPanelChildren<FOverlaySlot>& InChildren, int32 InZOrder);
		FScopedWidgetSlotArguments(const FScopedWidgetSlotArguments&) = delete;
		FScopedWidgetSlotArguments& operator=(const FScopedWidgetSlotArguments&) = delete;
		~FScopedWidgetSlotArguments();

	private:
		TPanelChildren<FOverlaySlot>& Children;
		int32 ZOrder;
	};

	SLATE_BEGIN_ARGS(SOverlay) {}
	SLATE_SLOT_ARGUMENT(FOverlaySlot, Slots)
	SLATE_END_ARGS()

	SOverlay();
	void Construct(const FArguments& InArgs);

	static FOverlaySlot::FSlotArguments Slot() { return FOverlaySlot::FSlotArguments(MakeUnique<FOverlaySlot>()); }
	// A slot of that z-order, above those of the same or a lower one (INDEX_NONE: on top of all).
	FScopedWidgetSlotArguments AddSlot(int32 ZOrder = INDEX_NONE) { return FScopedWidgetSlotArguments(Children, ZOrder); }
	// False when no slot holds the widget.
	bool RemoveSlot(TSharedRef<SWidget> Widget);
	int32 GetNumWidgets() const { return Children.Num(); }
	void ClearChildren() { Children.Empty(); }
	FChildren* GetChildren() override { return &Children; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	TPanelChildren<FOverlaySlot> Children;
};
