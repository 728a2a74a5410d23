// STextBlock: a text in a font and colour. Its desired size is the measured text plus its
// margin, at least the minimum desired width. Wrapping breaks lines at spaces: at WrapTextAt
// when set, else with AutoWrapText at the width the block was given in the last layout.
#pragma once

#include "Fonts/SlateFontInfo.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateColor.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

class SLATE_API STextBlock : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(STextBlock)
		: _Font(FCoreStyle::GetDefaultFont()), _ColorAndOpacity(FSlateColor::UseForeground()), _MinDesiredWidth(0.0f), _AutoWrapText(false),
		  _WrapTextAt(0.0f), _Margin(FMargin()), _Justification(ETextJustify::Left)
	{
	}
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_ATTRIBUTE(FSlateFontInfo, Font)
	SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
	SLATE_ATTRIBUTE(float, MinDesiredWidth)
	SLATE_ATTRIBUTE(bool, AutoWrapText)
	SLATE_ATTRIBUTE(float, WrapTextAt)
	SLATE_ATTRIBUTE(FMargin, Margin)
	SLATE_ATTRIBUTE(ETextJustify::Type, Justification)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	const FText& GetText() const { return BoundText.Get(); }
	void SetText(const TAttribute<FText>& InText) { BoundText = InText; }
	void SetFont(const TAttribute<FSlateFontInfo>& InFont) { Font = InFont; }
	void SetColorAndOpacity(const TAttribute<FSlateColor>& InColor) { ColorAndOpacity = InColor; }
	void SetMinDesiredWidth(const TAttribute<float>& InWidth) { MinDesiredWidth = InWidth; }
	void SetAutoWrapText(const TAttribute<bool>& InAutoWrap) { AutoWrapText = InAutoWrap; }
	void SetWrapTextAt(const TAttribute<float>& InWrapTextAt) { WrapTextAt = InWrapTextAt; }
	void SetMargin(const TAttribute<FMargin>& InMargin) { Margin = InMargin; }
	void SetJustification(const TAttribute<ETextJustify::Type>& InJustification) { Justification = InJustification; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;
	void UpdateAttributes() override;

private:
	struct FTextLine
	{
		FString Text;
		float Width = 0.0f;
	};
	// The frame's text broken into lines no wider than WrapWidth (a single word may be wider).
	void BreakIntoLines(float WrapWidth, TArray<FTextLine>& Broken) const;
	// The lines at that width, kept from sizing to painting while the width stays.
	const TArray<FTextLine>& GetLines(float WrapWidth) const;
	float GetWrapWidth(float AllottedWidth) const;

	// The frame's values first: sizing and painting read only these.
	float FrameMinDesiredWidth = 0.0f;
	bool bFrameAutoWrap = false;
	float FrameWrapTextAt = 0.0f;
	FMargin FrameMargin;
	ETextJustify::Type FrameJustification = ETextJustify::Left;
	float FrameLineHeight = 0.0f;
	mutable TOptional<float> LinesWrapWidth;
	mutable TArray<FTextLine> Lines;
	FString FrameText;
	FSlateColor FrameColor;
	FSlateFontInfo FrameFont;

	TAttribute<FText> BoundText;
	TAttribute<FSlateFontInfo> Font;
	TAttribute<FSlateColor> ColorAndOpacity;
	TAttribute<float> MinDesiredWidth;
	TAttribute<bool> AutoWrapText;
	TAttribute<float> WrapTextAt;
	TAttribute<FMargin> Margin;
	TAttribute<ETextJustify::Type> Justification;
};
