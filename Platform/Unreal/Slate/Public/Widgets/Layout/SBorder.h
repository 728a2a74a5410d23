// SBorder: one child over a brush, padded by 2 and filling the border unless told otherwise.
// The brush is drawn tinted by the background colour; the content is painted a layer above,
// with the border's foreground colour and its colour-and-opacity tint.
#pragma once

#include "Styling/SlateBrush.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

// Draws a brush behind a single child and keeps its look in attributes, each a fixed value or a
// getter bound by the caller. The setters only replace an attribute or write to the child slot.
// The Frame members are plain values beside those attributes: UpdateAttributes can write them,
// while OnPaint is const and cannot, so refreshing has to come before painting.
class SLATE_API SBorder : public SCompoundWidget
{
public:
	// White is the neutral tint: multiplying by 1 in every channel leaves the brush and the
	// content as they are. UseForeground takes the colour inherited through the widget style
	// instead of fixing one.
	SLATE_BEGIN_ARGS(SBorder)
		: _HAlign(HAlign_Fill), _VAlign(VAlign_Fill), _Padding(FMargin(2.0f)), _BorderImage(GetDefaultBrush()),
		  _BorderBackgroundColor(FLinearColor::White), _ForegroundColor(FSlateColor::UseForeground()), _ColorAndOpacity(FLinearColor::White),
		  _ShowEffectWhenDisabled(true)
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ATTRIBUTE(const FSlateBrush*, BorderImage)
	SLATE_ATTRIBUTE(FSlateColor, BorderBackgroundColor)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_ATTRIBUTE(FLinearColor, ColorAndOpacity)
	SLATE_ATTRIBUTE(bool, ShowEffectWhenDisabled)
	SLATE_EVENT(FPointerEventHandler, OnMouseButtonDown)
	SLATE_EVENT(FPointerEventHandler, OnMouseButtonUp)
	SLATE_EVENT(FPointerEventHandler, OnMouseMove)
	SLATE_EVENT(FPointerEventHandler, OnMouseDoubleClick)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// Swaps only the widget; the slot keeps its alignment.
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	const TSharedRef<SWidget>& GetContent() const { return ChildSlot.GetWidget(); }
	// Held as an attribute, so padding can be bound. The two alignments below go straight into the
	// slot as plain values and cannot.
	void SetPadding(const TAttribute<FMargin>& InPadding) { Padding = InPadding; }
	void SetHAlign(EHorizontalAlignment InAlignment) { ChildSlot.HAlign(InAlignment); }
	void SetVAlign(EVerticalAlignment InAlignment) { ChildSlot.VAlign(InAlignment); }
	// The border does not own the brush. Whoever supplies the pointer, directly or through a
	// getter, must keep the brush alive while it is in use.
	void SetBorderImage(const TAttribute<const FSlateBrush*>& InBorderImage) { BorderImage = InBorderImage; }
	void SetBorderBackgroundColor(const TAttribute<FSlateColor>& InColor) { BorderBackgroundColor = InColor; }
	void SetForegroundColor(const TAttribute<FSlateColor>& InColor) { ForegroundColor = InColor; }
	void SetColorAndOpacity(const TAttribute<FLinearColor>& InColor) { ColorAndOpacity = InColor; }

	// What a border draws unless given an image: a plain dark panel.
	static const FSlateBrush* GetDefaultBrush();

protected:
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;
	void UpdateAttributes() override;

private:
	TAttribute<FMargin> Padding;
	TAttribute<const FSlateBrush*> BorderImage;
	TAttribute<FSlateColor> BorderBackgroundColor;
	TAttribute<FSlateColor> ForegroundColor;
	TAttribute<FLinearColor> ColorAndOpacity;
	TAttribute<bool> ShowEffectWhenDisabled;

	// Null until a first value is stored, so it must not be followed before then.
	const FSlateBrush* FrameBorderImage = nullptr;
	FSlateColor FrameBackgroundColor;
	FSlateColor FrameForegroundColor;
	FLinearColor FrameColorAndOpacity = FLinearColor::White;
	bool bFrameShowEffectWhenDisabled = true;
};
