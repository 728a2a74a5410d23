// Dragging the numeric widgets as a user does: a spin box to a value between its slider bounds,
// a slider's handle to a fraction of its track. Each presses, moves and releases through the
// Slate application.
#pragma once

#include "UserInput.h"
#include "Widgets/Input/SSlider.h"
#include "Widgets/Input/SSpinBox.h"

namespace SlateTest
{
	// Presses the box at the side away from the value, drags to where the value lies between the
	// slider bounds the last frame read, and releases there. A box without both bounds cannot be
	// dragged to a value.
	template <typename NumericType>
	bool DragSpinBoxTo(const TSharedRef<SSpinBox<NumericType>>& SpinBox, NumericType Value)
	{
		const TOptional<NumericType> Min = SpinBox->GetFrameSliderMin();
		const TOptional<NumericType> Max = SpinBox->GetFrameSliderMax();
		if (!Min.IsSet() || !Max.IsSet() || !(Max.GetValue() > Min.GetValue()))
		{
			return ReportMisaim(*SpinBox, TEXT("a spin box without both slider bounds has no place for a value"));
		}
		const FVector2D Size = SpinBox->GetCachedGeometry().GetLocalSize();
		const double Fraction = FMath::Clamp((double(Value) - double(Min.GetValue())) / (double(Max.GetValue()) - double(Min.GetValue())), 0.0, 1.0);
		FPointerAct From;
		From.LocalPoint = FVector2D(Fraction < 0.5 ? Size.X - 1.0 : 1.0, Size.Y / 2.0);
		FPointerAct To;
		To.LocalPoint = FVector2D(Fraction * Size.X, Size.Y / 2.0);
		return Press(SpinBox, From) && Hover(SpinBox, To) && Release(SpinBox, To);
	}

	// Presses the handle where it is, drags it to the fraction of the track and releases there.
	inline bool DragSliderTo(const TSharedRef<SSlider>& Slider, float Fraction)
	{
		const FGeometry& Geometry = Slider->GetCachedGeometry();
		const double Y = Geometry.GetLocalSize().Y / 2.0;
		FPointerAct From;
		From.LocalPoint = FVector2D(Slider->PositionOfFraction(FMath::Clamp(Slider->GetNormalizedValue(), 0.0f, 1.0f), Geometry), Y);
		FPointerAct To;
		To.LocalPoint = FVector2D(Slider->PositionOfFraction(Fraction, Geometry), Y);
		return Press(Slider, From) && Hover(Slider, To) && Release(Slider, To);
	}
}
