// SViewport: a widget that shows a viewport (ISlateViewport) under its content. Each tick hands
// the viewport the geometry the widget was given, so a scene viewport takes the widget's size;
// a collapsed or hidden viewport widget is not ticked and keeps the size it had. It paints what
// the viewport last rendered, without gamma correction or blending when they are turned off.
#pragma once

#include "Rendering/RenderingCommon.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SLATE_API SViewport : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SViewport)
		: _ShowEffectWhenDisabled(true), _RenderDirectlyToWindow(false), _EnableGammaCorrection(true), _ReverseGammaCorrection(false), _EnableBlending(false),
		  _EnableStereoRendering(false), _PreMultipliedAlpha(true), _IgnoreTextureAlpha(true), _ViewportSize(FVector2D(320.0, 240.0))
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(TSharedPtr<ISlateViewport>, ViewportInterface)
	SLATE_ATTRIBUTE(bool, ShowEffectWhenDisabled)
	SLATE_ARGUMENT(bool, RenderDirectlyToWindow)
	SLATE_ARGUMENT(bool, EnableGammaCorrection)
	SLATE_ARGUMENT(bool, ReverseGammaCorrection)
	SLATE_ARGUMENT(bool, EnableBlending)
	SLATE_ARGUMENT(bool, EnableStereoRendering)
	SLATE_ARGUMENT(bool, PreMultipliedAlpha)
	SLATE_ARGUMENT(bool, IgnoreTextureAlpha)
	SLATE_ATTRIBUTE(FVector2D, ViewportSize)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// Held weakly: the viewport's owner keeps it alive.
	void SetViewportInterface(TSharedRef<ISlateViewport> InViewportInterface) { ViewportInterface = InViewportInterface; }
	TWeakPtr<ISlateViewport> GetViewportInterface() const { return ViewportInterface; }
	void SetContent(TSharedPtr<SWidget> InContent) { ChildSlot[InContent ? InContent.ToSharedRef() : SNullWidget::NullWidget]; }
	bool ShouldRenderDirectly() const { return bRenderDirectlyToWindow; }
	bool IsStereoRenderingAllowed() const { return bEnableStereoRendering; }

	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;
	void UpdateAttributes() override;

private:
	TWeakPtr<ISlateViewport> ViewportInterface;
	TAttribute<bool> ShowEffectWhenDisabled;
	TAttribute<FVector2D> ViewportSize;
	bool bRenderDirectlyToWindow = false;
	bool bEnableGammaCorrection = true;
	bool bReverseGammaCorrection = false;
	bool bEnableBlending = false;
	bool bEnableStereoRendering = false;
	bool bPreMultipliedAlpha = true;
	bool bIgnoreTextureAlpha = true;
	bool bFrameShowEffectWhenDisabled = true;
	FVector2D FrameViewportSize;
};
