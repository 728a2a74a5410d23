// SPanel: a widget that arranges several children and paints them where it put them.
#pragma once

#include "Widgets/SWidget.h"

class SLATECORE_API SPanel : public SWidget
{
protected:
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;
};
