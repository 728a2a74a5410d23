/*
 * Wraps one child and reports a size for it that an override fixes or that a minimum and maximum
 * bound. UpdateAttributes reads the attributes into Frame and the slot's padding, and
 * ComputeDesiredSize works from those stored values, so the update has to come first for the size
 * to be current.
 */
#include "Widgets/Layout/SBox.h"

#include "Layout/LayoutUtils.h"

namespace
{
	float ClampBoxSize(float Size, const FOptionalSize& Minimum, const FOptionalSize& Maximum)
	{
		// The maximum is applied last and wins a conflict: size 50 with minimum 100 and maximum 80
		// gives 80.
		if (Minimum.IsSet()) Size = FMath::Max(Size, Minimum.Get());
		if (Maximum.IsSet()) Size = FMath::Min(Size, Maximum.Get());
		return Size;
	}
}

SBox::SBox() : ChildSlot(this)
{
}

void SBox::Construct(const FArguments& InArgs)
{
	Padding = InArgs._Padding;
	WidthOverride = InArgs._WidthOverride;
	HeightOverride = InArgs._HeightOverride;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	MinDesiredHeight = InArgs._MinDesiredHeight;
	MaxDesiredWidth = InArgs._MaxDesiredWidth;
	MaxDesiredHeight = InArgs._MaxDesiredHeight;
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign)[InArgs._Content.Widget];
}

void SBox::UpdateAttributes()
{
	ChildSlot.SetPadding(Padding.Get());
	Frame = {WidthOverride.Get(), HeightOverride.Get(), MinDesiredWidth.Get(), MinDesiredHeight.Get(), MaxDesiredWidth.Get(), MaxDesiredHeight.Get()};
}

FVector2D SBox::ComputeDesiredSize(float) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	// A collapsed child brings the box to zero, even where an override or a minimum is set.
	if (Child->GetFrameVisibility() == EVisibility::Collapsed)
	{
		return FVector2D::ZeroVector;
	}
	const FVector2D Content = Child->GetDesiredSize() + ChildSlot.GetPadding().GetDesiredSize();
	// An override skips the clamp, so the minimum and maximum do not bound it.
	const float Width = Frame.Width.IsSet() ? Frame.Width.Get() : ClampBoxSize(float(Content.X), Frame.MinWidth, Frame.MaxWidth);
	const float Height = Frame.Height.IsSet() ? Frame.Height.Get() : ClampBoxSize(float(Content.Y), Frame.MinHeight, Frame.MaxHeight);
	return FVector2D(Width, Height);
}

void SBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	ArrangeSingleChild(AllottedGeometry, ArrangedChildren, ChildSlot.GetWidget(), ChildSlot.GetHorizontalAlignment(), ChildSlot.GetVerticalAlignment(),
		ChildSlot.GetPadding());
}
