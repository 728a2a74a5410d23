/*
 * Stacks children in the same area, later slots on top of earlier ones. The overlay asks for the
 * largest width and the largest height among its children, and arranging offers each child the
 * full area to align in. Painting follows the arranged order and raises the layer as it goes.
 */
#include "Widgets/SOverlay.h"

#include "Layout/ArrangedChildren.h"
#include "Layout/LayoutUtils.h"

SOverlay::SOverlay() : Children(this)
{
}

void SOverlay::Construct(const FArguments& InArgs)
{
	Children.AddSlots(MoveTemp(const_cast<TArray<FOverlaySlot::FSlotArguments>&>(InArgs._Slots)));
}

FVector2D SOverlay::ComputeDesiredSize(float) const
{
	FVector2D Size(0.0, 0.0);
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FOverlaySlot& Slot = Children[Index];
		// Only collapsed children give up their room; hidden ones still count.
		if (Slot.GetWidget()->GetFrameVisibility() == EVisibility::Collapsed) continue;
		const FVector2D Child = Slot.GetWidget()->GetDesiredSize() + Slot.GetPadding().GetDesiredSize();
		// The axes are independent: children of 100 by 20 and 30 by 50 give 100 by 50.
		Size = FVector2D(FMath::Max(Size.X, Child.X), FMath::Max(Size.Y, Child.Y));
	}
	return Size;
}

void SOverlay::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FOverlaySlot& Slot = Children[Index];
		ArrangeSingleChild(AllottedGeometry, ArrangedChildren, Slot.GetWidget(), Slot.GetHorizontalAlignment(), Slot.GetVerticalAlignment(), Slot.GetPadding());
	}
}

int32 SOverlay::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren Arranged(EVisibility::Visible);
	ArrangeChildren(AllottedGeometry, Arranged);
	// Holds the highest layer used so far. From layer 5 the first child starts at 6; if it ends at
	// 8, the next starts at 9.
	int32 MaxLayer = LayerId;
	for (const FArrangedWidget& Child : Arranged)
	{
		// Each child starts above everything the children before it drew.
		MaxLayer = FMath::Max(MaxLayer, Child.Widget->Paint(Args, Child.Geometry, MyCullingRect, OutDrawElements, MaxLayer + 1, InWidgetStyle,
			ShouldBeEnabled(bParentEnabled)));
	}
	return MaxLayer;
}
