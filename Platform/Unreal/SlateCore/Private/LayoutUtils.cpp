#include "Layout/LayoutUtils.h"

#include "Widgets/SWidget.h"

FAlignmentArrangeResult AlignChild(float AllottedSize, float ChildDesiredSize, float PaddingBefore, float PaddingAfter, uint8 Alignment)
{
	const float Available = FMath::Max(0.0f, AllottedSize - PaddingBefore - PaddingAfter);
	// Fill is the first of either alignment, then start, centre and end.
	if (Alignment == 0)
	{
		return {PaddingBefore, Available};
	}
	const float ChildSize = FMath::Min(ChildDesiredSize, Available);
	switch (Alignment)
	{
	case 1: return {PaddingBefore, ChildSize};
	case 2: return {PaddingBefore + (Available - ChildSize) / 2.0f, ChildSize};
	default: return {PaddingBefore + Available - ChildSize, ChildSize};
	}
}

void ArrangeSingleChild(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren, const TSharedRef<SWidget>& Child,
	EHorizontalAlignment HAlign, EVerticalAlignment VAlign, const FMargin& Padding)
{
	const EVisibility ChildVisibility = Child->GetFrameVisibility();
	if (!ArrangedChildren.Accepts(ChildVisibility))
	{
		return;
	}
	const FVector2D& Allotted = AllottedGeometry.GetLocalSize();
	const FVector2D& Desired = Child->GetDesiredSize();
	const FAlignmentArrangeResult X = AlignChild(float(Allotted.X), float(Desired.X), Padding.Left, Padding.Right, HAlign);
	const FAlignmentArrangeResult Y = AlignChild(float(Allotted.Y), float(Desired.Y), Padding.Top, Padding.Bottom, VAlign);
	ArrangedChildren.AddWidget(ChildVisibility, FArrangedWidget(Child, AllottedGeometry.MakeChild(FVector2D(X.Offset, Y.Offset), FVector2D(X.Size, Y.Size))));
}
