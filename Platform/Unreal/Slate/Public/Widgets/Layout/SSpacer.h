// SSpacer: empty space of a desired size, (0, 0) unless set; a fill slot stretches it.
#pragma once

#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

class SLATE_API SSpacer : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SSpacer) : _Size(FVector2D::ZeroVector) {}
	SLATE_ATTRIBUTE(FVector2D, Size)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	void SetSize(const TAttribute<FVector2D>& InSize) { Size = InSize; }

protected:
	FVector2D ComputeDesiredSize(float /*LayoutScaleMultiplier*/) const override { return FrameSize; }
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;
	void UpdateAttributes() override { FrameSize = Size.Get(); }

private:
	TAttribute<FVector2D> Size;
	FVector2D FrameSize = FVector2D::ZeroVector;
};
