// SColorBlock: a swatch of one colour, 16 x 16 unless sized otherwise. A translucent colour is
// drawn over the alpha background brush, unless its alpha is ignored: then it is drawn opaque.
// The swatch handles a press only when given a handler.
#pragma once

#include "Styling/SlateBrush.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

enum class EColorBlockAlphaDisplayMode : uint8
{
	Combined,
	Separate,
	Ignore,
};

class SLATE_API SColorBlock : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SColorBlock)
		: _Color(FLinearColor::White), _AlphaBackgroundBrush(GetDefaultAlphaBackground()), _ShowBackgroundForAlpha(false), _UseSRGB(true),
		  _AlphaDisplayMode(EColorBlockAlphaDisplayMode::Combined),
		  _Size(FVector2D(16.0, 16.0))
	{
	}
	SLATE_ATTRIBUTE(FLinearColor, Color)
	SLATE_ATTRIBUTE(const FSlateBrush*, AlphaBackgroundBrush)
	SLATE_ATTRIBUTE(bool, ShowBackgroundForAlpha)
	SLATE_ATTRIBUTE(bool, UseSRGB)
	SLATE_ATTRIBUTE(EColorBlockAlphaDisplayMode, AlphaDisplayMode)
	SLATE_ATTRIBUTE(FVector2D, Size)
	SLATE_EVENT(FPointerEventHandler, OnMouseButtonDown)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// The application style's "ColorPicker.AlphaBackground".
	static const FSlateBrush* GetDefaultAlphaBackground();

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;
	void UpdateAttributes() override;

private:
	TAttribute<FLinearColor> Color;
	TAttribute<const FSlateBrush*> AlphaBackgroundBrush;
	TAttribute<bool> ShowBackgroundForAlpha;
	TAttribute<bool> UseSRGB;
	TAttribute<EColorBlockAlphaDisplayMode> AlphaDisplayMode;
	TAttribute<FVector2D> Size;

	FLinearColor FrameColor;
	const FSlateBrush* FrameAlphaBackground = nullptr;
	bool bFrameShowBackgroundForAlpha = false;
	FVector2D FrameSize;
};
