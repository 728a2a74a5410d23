/*
 * Scales one child to its area by changing the size it is given, with no scale passed to its
 * geometry. UpdateAttributes stores the stretch mode and direction; arranging picks a factor from
 * them, then places the result by the slot's alignment.
 */
#include "Widgets/Layout/SScaleBox.h"

#include "Layout/ArrangedChildren.h"

namespace
{
	float AlignedOffset(int32 Alignment, float Free)
	{
		// Left/Top 1, Center 2, Right/Bottom 3; Fill (0) counts as centred.
		if (Alignment == 1) return 0.0f;
		if (Alignment == 3) return Free;
		return Free / 2.0f;
	}
}

void SScaleBox::Construct(const FArguments& InArgs)
{
	Stretch = InArgs._Stretch;
	StretchDirection = InArgs._StretchDirection;
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign)[InArgs._Content.Widget];
}

void SScaleBox::UpdateAttributes()
{
	FrameStretch = Stretch.Get();
	FrameDirection = StretchDirection.Get();
}

void SScaleBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	const EVisibility Visibility = Child->GetFrameVisibility();
	if (!ArrangedChildren.Accepts(Visibility)) return;
	const FVector2D Area = AllottedGeometry.GetLocalSize();
	const FVector2D Desired = Child->GetDesiredSize();
	float Scale = 1.0f;
	// A child without extent on either axis would divide by zero, so its ratios stay 1.
	const bool bHasSize = Desired.X > 0.0 && Desired.Y > 0.0;
	const float ScaleX = bHasSize ? float(Area.X / Desired.X) : 1.0f;
	const float ScaleY = bHasSize ? float(Area.Y / Desired.Y) : 1.0f;
	// For a 200 by 100 area and a 50 by 50 child the ratios are 4 and 2: fit takes 2 and gives 100
	// by 100, fill takes 4 and overflows in height.
	switch (FrameStretch)
	{
	case EStretch::ScaleToFit: Scale = FMath::Min(ScaleX, ScaleY); break;
	case EStretch::ScaleToFitX: Scale = ScaleX; break;
	case EStretch::ScaleToFitY: Scale = ScaleY; break;
	case EStretch::ScaleToFill: Scale = FMath::Max(ScaleX, ScaleY); break;
	default: break;
	}
	if (FrameDirection == EStretchDirection::DownOnly) Scale = FMath::Min(Scale, 1.0f);
	if (FrameDirection == EStretchDirection::UpOnly) Scale = FMath::Max(Scale, 1.0f);
	// Fill takes the area as it is, so the direction limits above don't affect it.
	const FVector2D Size = FrameStretch == EStretch::Fill ? Area : Desired * double(Scale);
	// Free space is negative for an oversized child: 200 centred in 100 starts at -50.
	const FVector2D Offset(AlignedOffset(ChildSlot.GetHorizontalAlignment(), float(Area.X - Size.X)), AlignedOffset(ChildSlot.GetVerticalAlignment(), float(Area.Y - Size.Y)));
	ArrangedChildren.AddWidget(Visibility, FArrangedWidget(Child, AllottedGeometry.MakeChild(Offset, Size)));
}
