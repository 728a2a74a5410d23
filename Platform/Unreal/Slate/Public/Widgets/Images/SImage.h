// SImage: a brush drawn at its image size, tinted by the image's colour.
#pragma once

#include "Styling/SlateBrush.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

// Keeps the brush, the tint and an optional size as attributes that may be bound to getters, next
// to a plain value of each. The setters replace a whole attribute, so a binding set earlier is
// dropped, and they leave the plain values as they were.
class SLATE_API SImage : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SImage) : _Image(nullptr), _ColorAndOpacity(FLinearColor::White) {}
	SLATE_ATTRIBUTE(const FSlateBrush*, Image)
	SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
	SLATE_ATTRIBUTE(TOptional<FVector2D>, DesiredSizeOverride)
	SLATE_EVENT(FPointerEventHandler, OnMouseButtonDown)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	void SetImage(const TAttribute<const FSlateBrush*>& InImage) { Image = InImage; }
	void SetColorAndOpacity(const TAttribute<FSlateColor>& InColor) { ColorAndOpacity = InColor; }
	void SetDesiredSizeOverride(const TAttribute<TOptional<FVector2D>>& InSize) { DesiredSizeOverride = InSize; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;
	void UpdateAttributes() override;

private:
	// A raw pointer that this class never deletes: whoever supplies the brush must keep it alive
	// while the widget can use it.
	TAttribute<const FSlateBrush*> Image;
	TAttribute<FSlateColor> ColorAndOpacity;
	TAttribute<TOptional<FVector2D>> DesiredSizeOverride;

	const FSlateBrush* FrameImage = nullptr;
	FSlateColor FrameColor;
	// Unset until something assigns it, which is distinct from a size of zero.
	TOptional<FVector2D> FrameSizeOverride;
};
