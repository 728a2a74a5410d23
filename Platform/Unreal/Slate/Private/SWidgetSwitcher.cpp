#include "Widgets/Layout/SWidgetSwitcher.h"

#include "Layout/LayoutUtils.h"

SWidgetSwitcher::SWidgetSwitcher() : AllChildren(this), ActiveChild(*this)
{
}

void SWidgetSwitcher::Construct(const FArguments& InArgs)
{
	AllChildren.AddSlots(MoveTemp(const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots)));
	WidgetIndex = InArgs._WidgetIndex;
}

void SWidgetSwitcher::UpdateAttributes()
{
	FrameIndex = WidgetIndex.Get();
}

FVector2D SWidgetSwitcher::ComputeDesiredSize(float) const
{
	const FSlot* Active = FrameSlot();
	if (!Active || Active->GetWidget()->GetFrameVisibility() == EVisibility::Collapsed)
	{
		return FVector2D::ZeroVector;
	}
	return Active->GetWidget()->GetDesiredSize() + Active->GetPadding().GetDesiredSize();
}

void SWidgetSwitcher::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	if (const FSlot* Active = FrameSlot())
	{
		ArrangeSingleChild(AllottedGeometry, ArrangedChildren, Active->GetWidget(), Active->GetHorizontalAlignment(), Active->GetVerticalAlignment(),
			Active->GetPadding());
	}
}
