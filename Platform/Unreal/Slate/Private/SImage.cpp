/*
 * Draws one brush over its whole geometry. UpdateAttributes copies the attributes into the Frame
 * fields, and sizing and painting read only those, so both work from the same values until the
 * next update.
 */
#include "Widgets/Images/SImage.h"

void SImage::Construct(const FArguments& InArgs)
{
	Image = InArgs._Image;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	DesiredSizeOverride = InArgs._DesiredSizeOverride;
	SetOnMouseButtonDown(InArgs._OnMouseButtonDown);
}

void SImage::UpdateAttributes()
{
	FrameImage = Image.Get();
	FrameColor = ColorAndOpacity.Get();
	FrameSizeOverride = DesiredSizeOverride.Get();
}

FVector2D SImage::ComputeDesiredSize(float) const
{
	// An override counts even without a brush; with neither, the image takes no room.
	if (FrameSizeOverride.IsSet())
	{
		return FrameSizeOverride.GetValue();
	}
	return FrameImage ? FVector2D(FrameImage->ImageSize.X, FrameImage->ImageSize.Y) : FVector2D::ZeroVector;
}

int32 SImage::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	if (FrameImage)
	{
		// The tints multiply channel by channel, so an alpha of 0.5 in two of them gives 0.25.
		const FLinearColor Tint = FrameImage->GetTint(InWidgetStyle) * FrameColor.GetColor(InWidgetStyle) * InWidgetStyle.GetColorAndOpacityTint();
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), FrameImage, DrawEffectFor(ShouldBeEnabled(bParentEnabled)), Tint);
	}
	return LayerId;
}
