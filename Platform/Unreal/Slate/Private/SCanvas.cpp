/*
 * Places each child at the position and size its own slot gives, independent of the other children
 * and of the canvas's size. Construct takes the slots over from the arguments, and arranging walks
 * them in that order.
 */
#include "Widgets/SCanvas.h"

#include "Layout/ArrangedChildren.h"

namespace
{
	// How far before the position the child starts, for its alignment.
	double AlignmentShift(int32 Alignment, double Extent)
	{
		// A child 40 wide at X 100 starts at 80 with alignment 2 and at 60 with 3; other values
		// leave it at 100.
		if (Alignment == 2) return Extent / 2.0;
		if (Alignment == 3) return Extent;
		return 0.0;
	}
}

SCanvas::SCanvas() : Children(this)
{
}

void SCanvas::Construct(const FArguments& InArgs)
{
	for (FSlot::FSlotArguments& Arguments : const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots))
	{
		// Taking the slot out changes the arguments, hence the const_cast above; an argument with
		// no slot to give is skipped.
		if (TUniquePtr<FSlot> Slot = Arguments.StealSlot()) Children.Insert(MoveTemp(Slot), INDEX_NONE);
	}
}

int32 SCanvas::RemoveSlot(const TSharedRef<SWidget>& SlotWidget)
{
	const int32 Index = Children.IndexOfWidget(SlotWidget.Get());
	if (Index != INDEX_NONE) Children.RemoveAt(Index);
	return Index;
}

void SCanvas::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		const EVisibility Visibility = Slot.GetWidget()->GetFrameVisibility();
		// Tested before size and position are read, so a child left out costs no getter calls.
		if (!ArrangedChildren.Accepts(Visibility)) continue;
		const FVector2D Size = Slot.GetSize();
		const FVector2D Position = Slot.GetPosition();
		const FVector2D Offset(Position.X - AlignmentShift(Slot.GetHorizontalAlignment(), Size.X), Position.Y - AlignmentShift(Slot.GetVerticalAlignment(), Size.Y));
		ArrangedChildren.AddWidget(Visibility, FArrangedWidget(Slot.GetWidget(), AllottedGeometry.MakeChild(Offset, Size)));
		// A place read from a getter holds for this arrangement only.
		if (Slot.IsBoundToGetters()) UE::Slate::NoteLayoutChange();
	}
}
