/*
 * Lays out children in a row or a column. UpdateAttributes stores each slot's fill coefficient and
 * maximum for the frame; measuring and arranging then read those stored values, so it has to run
 * before them. Both passes skip collapsed children and take a slot's length from SlotExtent, which
 * keeps their handling of padding and maximums the same. Arranging walks the slots in order, with
 * Offset carrying the end of one slot to the start of the next.
 */
#include "Widgets/SBoxPanel.h"

#include "Layout/LayoutUtils.h"

SBoxPanel::SBoxPanel(EOrientation InOrientation) : Children(this), Orientation(InOrientation)
{
}

int32 SBoxPanel::RemoveSlot(const TSharedRef<SWidget>& SlotWidget)
{
	// The index returned is the one the slot had before removal, or INDEX_NONE when no slot holds
	// the widget; later slots move down by one.
	const int32 Index = Children.IndexOfWidget(SlotWidget.Get());
	if (Index != INDEX_NONE)
	{
		Children.RemoveAt(Index);
	}
	return Index;
}

void SBoxPanel::UpdateAttributes()
{
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		FSlot& Slot = Children[Index];
		// An auto slot gets coefficient zero without its FillCoefficient being read.
		Slot.FrameFillCoefficient = Slot.bAutoSize ? 0.0f : Slot.FillCoefficient.Get();
		Slot.FrameMaxSize = Slot.MaxSize.Get();
	}
}

float SBoxPanel::SlotExtent(const FSlot& Slot, float ChildSize) const
{
	// The maximum bounds the child alone; the slot's padding lies outside it.
	const FMargin& Padding = Slot.GetPadding();
	// A maximum of zero or less means no limit. A child of 120 with maximum 100 and padding of 4
	// on both sides takes 108.
	const float Clamped = Slot.FrameMaxSize > 0.0f ? FMath::Min(ChildSize, Slot.FrameMaxSize) : ChildSize;
	return Clamped + (Orientation == Orient_Horizontal ? Padding.GetTotalSpaceAlong<Orient_Horizontal>() : Padding.GetTotalSpaceAlong<Orient_Vertical>());
}

FVector2D SBoxPanel::ComputeDesiredSize(float) const
{
	const bool bHorizontal = Orientation == Orient_Horizontal;
	double Along = 0.0;
	double Across = 0.0;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		const TSharedRef<SWidget>& Child = Slot.GetWidget();
		if (Child->GetFrameVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		const FVector2D& Desired = Child->GetDesiredSize();
		const FMargin& Padding = Slot.GetPadding();
		Along += SlotExtent(Slot, float(bHorizontal ? Desired.X : Desired.Y));
		// The widest child sets the size across the panel. FrameMaxSize plays no part here, as it
		// limits the main direction alone.
		Across = FMath::Max(Across, bHorizontal ? Desired.Y + Padding.Top + Padding.Bottom : Desired.X + Padding.Left + Padding.Right);
	}
	return bHorizontal ? FVector2D(Along, Across) : FVector2D(Across, Along);
}

void SBoxPanel::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const bool bHorizontal = Orientation == Orient_Horizontal;
	const FVector2D& Allotted = AllottedGeometry.GetLocalSize();
	const float AllottedAlong = float(bHorizontal ? Allotted.X : Allotted.Y);
	const float AllottedAcross = float(bHorizontal ? Allotted.Y : Allotted.X);

	// Auto slots and every slot's padding are fixed; fill slots share the rest, summed at the first
	// fill slot: a box of only auto slots needs none.
	bool bSummed = false;
	float StretchTotal = 0.0f;
	float Stretchable = 0.0f;
	// Adds into totals declared outside it, so a second run would double StretchTotal; bSummed
	// prevents that.
	const auto SumSlots = [&] {
		float FixedTotal = 0.0f;
		for (int32 Index = 0; Index < Children.Num(); ++Index)
		{
			const FSlot& Slot = Children[Index];
			const TSharedRef<SWidget>& Child = Slot.GetWidget();
			if (Child->GetFrameVisibility() == EVisibility::Collapsed)
			{
				continue;
			}
			if (Slot.IsAutoSize())
			{
				FixedTotal += SlotExtent(Slot, float(bHorizontal ? Child->GetDesiredSize().X : Child->GetDesiredSize().Y));
			}
			else
			{
				// A child size of zero leaves just the padding, which a fill slot needs whatever
				// its share turns out to be.
				FixedTotal += SlotExtent(Slot, 0.0f);
				StretchTotal += Slot.GetFrameFillCoefficient();
			}
		}
		// When the fixed parts exceed the allotted length, nothing is left to share: fill slots
		// shrink to their padding and the slots run past the panel's end.
		Stretchable = FMath::Max(0.0f, AllottedAlong - FixedTotal);
		bSummed = true;
	};

	float Offset = 0.0f;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		const TSharedRef<SWidget>& Child = Slot.GetWidget();
		const EVisibility ChildVisibility = Child->GetFrameVisibility();
		if (ChildVisibility == EVisibility::Collapsed)
		{
			continue;
		}
		const FVector2D& Desired = Child->GetDesiredSize();
		const FMargin& Padding = Slot.GetPadding();
		const float DesiredAlong = float(bHorizontal ? Desired.X : Desired.Y);
		if (!Slot.IsAutoSize() && !bSummed) SumSlots();
		// With 300 allotted, an auto slot of 60 and unpadded fill slots of coefficients 1 and 3,
		// Stretchable is 240 and the shares are 60 and 180. If the coefficients add up to zero, a
		// fill slot takes its desired size, which also avoids dividing by zero.
		const float Share = Slot.IsAutoSize() || StretchTotal <= 0.0f ? DesiredAlong : Stretchable * Slot.GetFrameFillCoefficient() / StretchTotal;
		// A fill slot cut short by its maximum does not pass the remainder on to the others; the
		// space stays empty after the last slot.
		const float Extent = SlotExtent(Slot, Share);

		const FAlignmentArrangeResult AlongResult = bHorizontal
			? AlignChild(Extent, DesiredAlong, Padding.Left, Padding.Right, Slot.GetHorizontalAlignment())
			: AlignChild(Extent, DesiredAlong, Padding.Top, Padding.Bottom, Slot.GetVerticalAlignment());
		const FAlignmentArrangeResult AcrossResult = bHorizontal
			? AlignChild(AllottedAcross, float(Desired.Y), Padding.Top, Padding.Bottom, Slot.GetVerticalAlignment())
			: AlignChild(AllottedAcross, float(Desired.X), Padding.Left, Padding.Right, Slot.GetHorizontalAlignment());
		const FVector2D ChildOffset = bHorizontal ? FVector2D(Offset + AlongResult.Offset, AcrossResult.Offset) : FVector2D(AcrossResult.Offset, Offset + AlongResult.Offset);
		const FVector2D ChildSize = bHorizontal ? FVector2D(AlongResult.Size, AcrossResult.Size) : FVector2D(AcrossResult.Size, AlongResult.Size);
		ArrangedChildren.AddWidget(ChildVisibility, FArrangedWidget(Child, AllottedGeometry.MakeChild(ChildOffset, ChildSize)));
		Offset += Extent;
	}
}
