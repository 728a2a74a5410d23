// SCompPreviewImage: an image drawn with a draw effect of its own (the viewport's render target
// without gamma), plus the disabled effect while it is disabled.
#pragma once

#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"

class SCompPreviewImage : public SImage
{
public:
	SLATE_BEGIN_ARGS(SCompPreviewImage) : _Image(FAppStyle::Get().GetDefaultBrush()), _ColorAndOpacity(FLinearColor::White), _DrawEffect(ESlateDrawEffect::None) {}
	SLATE_ATTRIBUTE(const FSlateBrush*, Image)
	SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
	SLATE_ATTRIBUTE(ESlateDrawEffect, DrawEffect)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

protected:
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	TAttribute<const FSlateBrush*> Brush;
	TAttribute<FSlateColor> Color;
	TAttribute<ESlateDrawEffect> DrawEffect;
};
