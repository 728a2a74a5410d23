// SMultiColorSpectrum: the application style's hue, saturation and value spectrum with a marker
// on one colour. A left press or drag picks the colour under the pointer and reports it; the
// widget keeps no colour of its own. Colours are hue in degrees in R, saturation in G, value in
// B, and an alpha passed through.
#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

struct FSlateBrush;

class VANTOR_API SMultiColorSpectrum : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SMultiColorSpectrum) {}
	SLATE_ATTRIBUTE(FLinearColor, HsvColor)
	SLATE_EVENT(FSimpleDelegate, OnDragStarted)
	SLATE_EVENT(FSimpleDelegate, OnDragEnded)
	SLATE_EVENT(FOnLinearColorValueChanged, OnColorChanged)
	SLATE_END_ARGS()

	~SMultiColorSpectrum() override;
	void Construct(const FArguments& InArgs);

	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

	// Where the marker of the current colour sits, 0 to 1 across and down.
	FVector2D SelectorPosition() const;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	void ApplyMousePosition(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);

	const FSlateBrush* SpectrumBrush = nullptr;
	TAttribute<FLinearColor> HsvColor;
	const FSlateBrush* SelectorBrush = nullptr;
	FSimpleDelegate OnDragStarted;
	FSimpleDelegate OnDragEnded;
	FOnLinearColorValueChanged OnColorChanged;
};
