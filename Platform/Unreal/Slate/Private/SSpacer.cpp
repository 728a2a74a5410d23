/*
 * Takes up room without drawing, so painting hands the layer back unchanged.
 */
#include "Widgets/Layout/SSpacer.h"

void SSpacer::Construct(const FArguments& InArgs)
{
	Size = InArgs._Size;
}

int32 SSpacer::OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId, const FWidgetStyle&, bool) const
{
	return LayerId;
}
