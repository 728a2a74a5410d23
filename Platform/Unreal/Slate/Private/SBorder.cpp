/*
 * Draws a background brush behind a single child. Construct stores the attributes,
 * UpdateAttributes samples them into the Frame fields, and OnPaint draws from those samples, so a
 * changed attribute shows only after the next update.
 */
#include "Widgets/Layout/SBorder.h"

#include "Brushes/SlateColorBrush.h"

const FSlateBrush* SBorder::GetDefaultBrush()
{
	// One brush shared by all callers; it lives until the program ends, so the pointer stays
	// valid.
	static const FSlateColorBrush DefaultBorderBrush(FLinearColor(0.05f, 0.05f, 0.05f));
	return &DefaultBorderBrush;
}

void SBorder::Construct(const FArguments& InArgs)
{
	Padding = InArgs._Padding;
	BorderImage = InArgs._BorderImage;
	BorderBackgroundColor = InArgs._BorderBackgroundColor;
	ForegroundColor = InArgs._ForegroundColor;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	ShowEffectWhenDisabled = InArgs._ShowEffectWhenDisabled;
	SetOnMouseButtonDown(InArgs._OnMouseButtonDown);
	SetOnMouseButtonUp(InArgs._OnMouseButtonUp);
	SetOnMouseMove(InArgs._OnMouseMove);
	SetOnMouseDoubleClick(InArgs._OnMouseDoubleClick);
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign)[InArgs._Content.Widget];
}

void SBorder::UpdateAttributes()
{
	ChildSlot.SetPadding(Padding.Get());
	FrameBorderImage = BorderImage.Get();
	FrameBackgroundColor = BorderBackgroundColor.Get();
	FrameForegroundColor = ForegroundColor.Get();
	FrameColorAndOpacity = ColorAndOpacity.Get();
	bFrameShowEffectWhenDisabled = ShowEffectWhenDisabled.Get();
}

int32 SBorder::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const bool bEnabled = ShouldBeEnabled(bParentEnabled);
	if (FrameBorderImage)
	{
		// The colours multiply per channel: a brush at 0.5 on a background colour of 0.5 under a
		// parent tint of 1 paints at 0.25.
		const FLinearColor Tint = FrameBorderImage->GetTint(InWidgetStyle) * FrameBackgroundColor.GetColor(InWidgetStyle) * InWidgetStyle.GetColorAndOpacityTint();
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), FrameBorderImage,
			DrawEffectFor(bEnabled || !bFrameShowEffectWhenDisabled), Tint);
	}
	// A copy, so this border's own colour and opacity tint the content but not the background
	// drawn above.
	FWidgetStyle ContentStyle = InWidgetStyle;
	ContentStyle.BlendColorAndOpacityTint(FrameColorAndOpacity).SetForegroundColor(FrameForegroundColor.GetColor(InWidgetStyle));
	// The content goes one layer up to cover the background, even when there is no brush to draw.
	return SCompoundWidget::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId + 1, ContentStyle, bParentEnabled);
}
