/*
 * Lays children out in a grid where each column is as wide as its widest child and each row as
 * tall as its tallest, padding included. The size pass and the arrange pass both call
 * MeasureTracks, so they agree on the tracks. Arranging then turns the track sizes into running
 * start offsets and aligns each child inside its cell. The allotted size doesn't stretch or shrink
 * the tracks.
 */
#include "Widgets/Layout/SGridPanel.h"

#include "Layout/LayoutUtils.h"

SGridPanel::SGridPanel() : Children(this)
{
}

void SGridPanel::Construct(const FArguments& InArgs)
{
	Children.AddSlots(MoveTemp(const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots)));
}

void SGridPanel::MeasureTracks(TArray<double>& Columns, TArray<double>& Rows) const
{
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		if (Slot.GetWidget()->GetFrameVisibility() == EVisibility::Collapsed) continue;
		const FVector2D Size = Slot.GetWidget()->GetDesiredSize() + Slot.GetPadding().GetDesiredSize();
		// The arrays grow on demand, zero-filled: a lone child in column 3 leaves columns 0 to 2
		// with no width.
		if (Columns.Num() <= Slot.GetColumn()) Columns.SetNumZeroed(Slot.GetColumn() + 1);
		if (Rows.Num() <= Slot.GetRow()) Rows.SetNumZeroed(Slot.GetRow() + 1);
		Columns[Slot.GetColumn()] = FMath::Max(Columns[Slot.GetColumn()], Size.X);
		Rows[Slot.GetRow()] = FMath::Max(Rows[Slot.GetRow()], Size.Y);
	}
}

FVector2D SGridPanel::ComputeDesiredSize(float) const
{
	TArray<double> Columns, Rows;
	MeasureTracks(Columns, Rows);
	FVector2D Size(0.0, 0.0);
	for (double Width : Columns) Size.X += Width;
	for (double Height : Rows) Size.Y += Height;
	return Size;
}

void SGridPanel::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	TArray<double> Columns, Rows;
	MeasureTracks(Columns, Rows);
	TArray<double> ColumnStarts, RowStarts;
	double Start = 0.0;
	for (double Width : Columns) { ColumnStarts.Add(Start); Start += Width; }
	Start = 0.0;
	for (double Height : Rows) { RowStarts.Add(Start); Start += Height; }
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		// Collapsed children add no tracks, so their column or row may not exist; the lookups
		// below would then run past the arrays.
		if (!Columns.IsValidIndex(Slot.GetColumn()) || !Rows.IsValidIndex(Slot.GetRow())) continue;
		const FGeometry Cell = AllottedGeometry.MakeChild(FVector2D(ColumnStarts[Slot.GetColumn()], RowStarts[Slot.GetRow()]),
			FVector2D(Columns[Slot.GetColumn()], Rows[Slot.GetRow()]));
		ArrangeSingleChild(Cell, ArrangedChildren, Slot.GetWidget(), Slot.GetHorizontalAlignment(), Slot.GetVerticalAlignment(), Slot.GetPadding());
	}
}
