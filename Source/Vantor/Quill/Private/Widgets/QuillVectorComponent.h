// One component of the kit's vector fields: its caption and its spin box in the kit's numeric
// style, bounded on each side only where the field was given that bound.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/Input/SSpinBox.h"

namespace Quill::VectorComponent
{
	struct FSetup
	{
		TAttribute<float> MinValue;
		TAttribute<float> MaxValue;
		TAttribute<float> MinSliderValue;
		TAttribute<float> MaxSliderValue;
		float Delta = 0.0f;
		// Unset: the spin box's own digits.
		TOptional<int32> MinFractionalDigits;
		TOptional<int32> MaxFractionalDigits;
	};

	// A set bound read once, as a plain value; an unset one stays unset.
	TAttribute<float> ReadOnce(const TAttribute<float>& Bound);

	TSharedRef<SSpinBox<float>> MakeSpinBox(const FSetup& Setup, TFunction<float()> Value, TFunction<bool()> IsEnabled, TFunction<void(float)> OnChanged);
}
