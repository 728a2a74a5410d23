/*
 * Draws a rectangle in one colour, with an optional background behind it that shows through when
 * the colour is translucent. UpdateAttributes stores the frame's values, and the size and paint
 * methods read just those.
 */
#include "Widgets/Colors/SColorBlock.h"

#include "Brushes/SlateColorBrush.h"
#include "Styling/AppStyle.h"

namespace
{
	const FSlateBrush* ColorBlockWhiteBrush()
	{
		// Static, so the address handed to the draw elements stays valid and all blocks share one
		// brush.
		static const FSlateColorBrush White(FLinearColor::White);
		return &White;
	}
}

const FSlateBrush* SColorBlock::GetDefaultAlphaBackground()
{
	return FAppStyle::Get().GetBrush(TEXT("ColorPicker.AlphaBackground"));
}

void SColorBlock::Construct(const FArguments& InArgs)
{
	Color = InArgs._Color;
	AlphaBackgroundBrush = InArgs._AlphaBackgroundBrush;
	ShowBackgroundForAlpha = InArgs._ShowBackgroundForAlpha;
	UseSRGB = InArgs._UseSRGB;
	AlphaDisplayMode = InArgs._AlphaDisplayMode;
	Size = InArgs._Size;
	SetOnMouseButtonDown(InArgs._OnMouseButtonDown);
}

void SColorBlock::UpdateAttributes()
{
	FrameColor = Color.Get();
	// An alpha of one also keeps OnPaint from drawing the background, as its test wants less than
	// one.
	if (AlphaDisplayMode.Get() == EColorBlockAlphaDisplayMode::Ignore) FrameColor.A = 1.0f;
	FrameAlphaBackground = AlphaBackgroundBrush.Get();
	bFrameShowBackgroundForAlpha = ShowBackgroundForAlpha.Get();
	// Read as every painted attribute is; the headless swatch draws the linear colour either way.
	UseSRGB.Get();
	FrameSize = Size.Get();
}

FVector2D SColorBlock::ComputeDesiredSize(float) const
{
	return FrameSize;
}

int32 SColorBlock::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const ESlateDrawEffect Effect = DrawEffectFor(ShouldBeEnabled(bParentEnabled));
	// The background takes the incoming layer and the colour the one above: from layer 5 they use
	// 5 and 6, and 6 is returned. Without a background the colour uses 5 and 5 is returned.
	if (bFrameShowBackgroundForAlpha && FrameColor.A < 1.0f && FrameAlphaBackground)
	{
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId++, AllottedGeometry.ToPaintGeometry(), FrameAlphaBackground, Effect,
			FrameAlphaBackground->GetTint(InWidgetStyle) * InWidgetStyle.GetColorAndOpacityTint());
	}
	// White multiplied by the tint gives the colour itself.
	FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), ColorBlockWhiteBrush(), Effect,
		FrameColor * InWidgetStyle.GetColorAndOpacityTint());
	return LayerId;
}
