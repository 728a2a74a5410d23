/*
 * Lines children up along one axis and shifts them back by the scroll offset. The desired size is
 * the length of the whole content, and arranging records it next to the length of the view.
 * Children outside the view are still arranged.
 */
#include "Widgets/Layout/SScrollBox.h"

#include "Layout/LayoutUtils.h"

SScrollBox::SScrollBox() : Children(this)
{
}

void SScrollBox::Construct(const FArguments& InArgs)
{
	Orientation = InArgs._Orientation;
	Children.AddSlots(MoveTemp(const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots)));
}

FVector2D SScrollBox::ComputeDesiredSize(float) const
{
	const bool bVertical = Orientation == Orient_Vertical;
	double Along = 0.0;
	double Across = 0.0;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		if (Slot.GetWidget()->GetFrameVisibility() == EVisibility::Collapsed) continue;
		const FVector2D Size = Slot.GetWidget()->GetDesiredSize() + Slot.GetPadding().GetDesiredSize();
		Along += bVertical ? Size.Y : Size.X;
		Across = FMath::Max(Across, bVertical ? Size.X : Size.Y);
	}
	return bVertical ? FVector2D(Across, Along) : FVector2D(Along, Across);
}

void SScrollBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const bool bVertical = Orientation == Orient_Vertical;
	const FVector2D& Allotted = AllottedGeometry.GetLocalSize();
	const FVector2D Desired = GetDesiredSize();
	// Both extents are stored before the end offset is asked for, so anything derived from them
	// belongs to this layout.
	ContentExtent = float(bVertical ? Desired.Y : Desired.X);
	ViewExtent = float(bVertical ? Allotted.Y : Allotted.X);
	// The limit applies to this layout only and ScrollOffset keeps its value: 300 with an end of
	// 120 shows 120, and can show 300 again once the content grows.
	const float Offset = FMath::Min(ScrollOffset, GetScrollOffsetOfEnd());

	// An offset of 30 puts slots of 50 and 40 at -30 and 20.
	float Position = -Offset;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		const TSharedRef<SWidget>& Child = Slot.GetWidget();
		// The same children are skipped as in ComputeDesiredSize; otherwise the positions would no
		// longer add up to ContentExtent.
		if (Child->GetFrameVisibility() == EVisibility::Collapsed) continue;
		const FVector2D SlotSize = Child->GetDesiredSize() + Slot.GetPadding().GetDesiredSize();
		const float SlotAlong = float(bVertical ? SlotSize.Y : SlotSize.X);
		// Each slot is its desired extent along the box and the whole view across it.
		const FVector2D SlotOffset = bVertical ? FVector2D(0.0, Position) : FVector2D(Position, 0.0);
		const FVector2D SlotExtent = bVertical ? FVector2D(Allotted.X, SlotAlong) : FVector2D(SlotAlong, Allotted.Y);
		ArrangeSingleChild(AllottedGeometry.MakeChild(SlotOffset, SlotExtent), ArrangedChildren, Child, Slot.GetHorizontalAlignment(),
			Slot.GetVerticalAlignment(), Slot.GetPadding());
		Position += SlotAlong;
	}
}
