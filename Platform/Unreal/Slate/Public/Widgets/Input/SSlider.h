// SSlider: a handle on a horizontal track for a value between its min and max (0 and 1 unless
// told). A left press captures the mouse (OnMouseCaptureBegin) and jumps the value to the
// pointer's fraction of the track; each move reports the value under the pointer through
// OnValueChanged, not snapped to the step; the release, or a lost capture, ends it once
// (OnMouseCaptureEnd). A bound Value shows its getter; a plain one keeps what was set.
#pragma once

#include "Framework/SlateDelegates.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

class SLATE_API SSlider : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SSlider)
		: _Style(&GetDefaultStyle()), _Value(1.0f), _MinValue(0.0f), _MaxValue(1.0f), _StepSize(0.01f), _IndentHandle(true), _Locked(false),
		  _MouseUsesStep(false), _IsFocusable(true)
	{
	}
	SLATE_ARGUMENT(const FSliderStyle*, Style)
	SLATE_ATTRIBUTE(float, Value)
	SLATE_ARGUMENT(float, MinValue)
	SLATE_ARGUMENT(float, MaxValue)
	SLATE_ATTRIBUTE(float, StepSize)
	SLATE_ATTRIBUTE(bool, IndentHandle)
	SLATE_ATTRIBUTE(bool, Locked)
	SLATE_ARGUMENT(bool, MouseUsesStep)
	SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_EVENT(FOnFloatValueChanged, OnValueChanged)
	SLATE_EVENT(FSimpleDelegate, OnMouseCaptureBegin)
	SLATE_EVENT(FSimpleDelegate, OnMouseCaptureEnd)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	float GetValue() const { return ValueAttribute.Get(); }
	float GetNormalizedValue() const;
	// The local horizontal position of a fraction of the track, the handle's indent allowed for.
	float PositionOfFraction(float Fraction, const FGeometry& MyGeometry) const;

	// The application style's "Slider".
	static const FSliderStyle& GetDefaultStyle();

	bool SupportsKeyboardFocus() const override { return bIsFocusable; }
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;
	void UpdateAttributes() override;

private:
	float HandleIndent() const;
	float FractionUnder(const FGeometry& MyGeometry, const FVector2D& ScreenPosition) const;
	void CommitValue(float NewValue);
	void EndCapture();

	const FSliderStyle* Style = nullptr;
	TAttribute<float> ValueAttribute;
	float MinValue = 0.0f;
	float MaxValue = 1.0f;
	TAttribute<float> StepSize;
	TAttribute<bool> IndentHandle;
	TAttribute<bool> Locked;
	bool bMouseUsesStep = false;
	bool bIsFocusable = true;
	FOnFloatValueChanged OnValueChanged;
	FSimpleDelegate OnMouseCaptureBegin;
	FSimpleDelegate OnMouseCaptureEnd;
	bool bDragging = false;

	float FrameNormalizedValue = 0.0f;
	bool bFrameIndentHandle = true;
};
