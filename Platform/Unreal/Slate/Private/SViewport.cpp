#include "Widgets/SViewport.h"

void SViewport::Construct(const FArguments& InArgs)
{
	if (InArgs._ViewportInterface) ViewportInterface = InArgs._ViewportInterface;
	ShowEffectWhenDisabled = InArgs._ShowEffectWhenDisabled;
	ViewportSize = InArgs._ViewportSize;
	bRenderDirectlyToWindow = InArgs._RenderDirectlyToWindow;
	bEnableGammaCorrection = InArgs._EnableGammaCorrection;
	bReverseGammaCorrection = InArgs._ReverseGammaCorrection;
	bEnableBlending = InArgs._EnableBlending;
	bEnableStereoRendering = InArgs._EnableStereoRendering;
	bPreMultipliedAlpha = InArgs._PreMultipliedAlpha;
	bIgnoreTextureAlpha = InArgs._IgnoreTextureAlpha;
	ChildSlot[InArgs._Content.Widget];
}

void SViewport::UpdateAttributes()
{
	bFrameShowEffectWhenDisabled = ShowEffectWhenDisabled.Get();
	FrameViewportSize = ViewportSize.Get();
}

void SViewport::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
{
	if (const TSharedPtr<ISlateViewport> Viewport = ViewportInterface.Pin()) Viewport->Tick(AllottedGeometry, InCurrentTime, InDeltaTime);
}

FVector2D SViewport::ComputeDesiredSize(float) const
{
	return FrameViewportSize;
}

int32 SViewport::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const bool bEnabled = ShouldBeEnabled(bParentEnabled);
	ESlateDrawEffect Effects = bEnabled || !bFrameShowEffectWhenDisabled ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect;
	if (!bEnableGammaCorrection) Effects |= ESlateDrawEffect::NoGamma;
	if (bReverseGammaCorrection) Effects |= ESlateDrawEffect::ReverseGamma;
	if (!bEnableBlending) Effects |= ESlateDrawEffect::NoBlending;
	if (bPreMultipliedAlpha) Effects |= ESlateDrawEffect::PreMultipliedAlpha;
	if (bIgnoreTextureAlpha) Effects |= ESlateDrawEffect::IgnoreTextureAlpha;
	if (const TSharedPtr<ISlateViewport> Viewport = ViewportInterface.Pin())
	{
		FSlateDrawElement::MakeViewport(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), Viewport, Effects, InWidgetStyle.GetColorAndOpacityTint());
	}
	return SCompoundWidget::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId + 1, InWidgetStyle, bParentEnabled);
}
