/*
 * Paints a brush as one box with a draw effect the caller chooses. Construct keeps the three
 * attributes for OnPaint and also passes image and colour to SImage, which takes its desired size
 * from the image.
 */
#include "AssetEditor/SCompPreviewImage.h"

#include "Rendering/DrawElements.h"

void SCompPreviewImage::Construct(const FArguments& InArgs)
{
	Brush = InArgs._Image;
	Color = InArgs._ColorAndOpacity;
	DrawEffect = InArgs._DrawEffect;
	SImage::Construct(SImage::FArguments().Image(InArgs._Image).ColorAndOpacity(InArgs._ColorAndOpacity));
}

int32 SCompPreviewImage::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const FSlateBrush* Image = Brush.Get();
	if (!Image || Image->DrawAs == ESlateBrushDrawType::NoDrawType) return LayerId;
	ESlateDrawEffect Effect = DrawEffect.Get();
	// The flag is added to the chosen effect, so a disabled image drawn without gamma stays
	// without gamma.
	if (!ShouldBeEnabled(bParentEnabled)) Effect |= ESlateDrawEffect::DisabledEffect;
	const FLinearColor Tint = InWidgetStyle.GetColorAndOpacityTint() * Color.Get().GetColor(InWidgetStyle) * Image->GetTint(InWidgetStyle);
	FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), Image, Effect, Tint);
	return LayerId;
}
