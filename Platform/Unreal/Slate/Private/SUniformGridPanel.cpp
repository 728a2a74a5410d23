#include "Widgets/Layout/SUniformGridPanel.h"

#include "Layout/LayoutUtils.h"

SUniformGridPanel::SUniformGridPanel() : Children(this)
{
}

void SUniformGridPanel::Construct(const FArguments& InArgs)
{
	SlotPadding = InArgs._SlotPadding;
	MinDesiredSlotWidth = InArgs._MinDesiredSlotWidth;
	MinDesiredSlotHeight = InArgs._MinDesiredSlotHeight;
	Children.AddSlots(MoveTemp(const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots)));
}

void SUniformGridPanel::UpdateAttributes()
{
	FrameSlotPadding = SlotPadding.Get();
	FrameMinSlotSize = FVector2D(MinDesiredSlotWidth.Get(), MinDesiredSlotHeight.Get());
}

FIntPoint SUniformGridPanel::GridExtent() const
{
	FIntPoint Extent(0, 0);
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		if (Children[Index].GetWidget()->GetFrameVisibility() == EVisibility::Collapsed) continue;
		Extent.X = FMath::Max(Extent.X, Children[Index].GetColumn() + 1);
		Extent.Y = FMath::Max(Extent.Y, Children[Index].GetRow() + 1);
	}
	return Extent;
}

FVector2D SUniformGridPanel::ComputeDesiredSize(float) const
{
	FVector2D Cell = FrameMinSlotSize;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const TSharedRef<SWidget>& Child = Children[Index].GetWidget();
		if (Child->GetFrameVisibility() == EVisibility::Collapsed) continue;
		const FVector2D Size = Child->GetDesiredSize() + FrameSlotPadding.GetDesiredSize();
		Cell = FVector2D(FMath::Max(Cell.X, Size.X), FMath::Max(Cell.Y, Size.Y));
	}
	const FIntPoint Extent = GridExtent();
	return FVector2D(Cell.X * Extent.X, Cell.Y * Extent.Y);
}

void SUniformGridPanel::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const FIntPoint Extent = GridExtent();
	if (Extent.X == 0 || Extent.Y == 0) return;
	const FVector2D Cell(AllottedGeometry.GetLocalSize().X / Extent.X, AllottedGeometry.GetLocalSize().Y / Extent.Y);
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		const FGeometry CellGeometry = AllottedGeometry.MakeChild(FVector2D(Cell.X * Slot.GetColumn(), Cell.Y * Slot.GetRow()), Cell);
		ArrangeSingleChild(CellGeometry, ArrangedChildren, Slot.GetWidget(), Slot.GetHorizontalAlignment(), Slot.GetVerticalAlignment(), FrameSlotPadding);
	}
}
