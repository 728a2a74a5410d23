#include "Widgets/SToolTip.h"

void SToolTip::Construct(const FArguments& InArgs)
{
	ChildSlot[InArgs._Content.Widget];
}

bool SToolTip::IsEmpty() const
{
	return ChildSlot.GetWidget() == SNullWidget::NullWidget;
}
