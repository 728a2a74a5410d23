// Quill::Vector3Field: a labelled 3-D vector, one captioned spin box per component; every change
// of a component reports the whole new vector.
#pragma once

#include "Widgets/SQuillRow.h"

namespace Quill
{
	class VANTOR_API Vector3Field : public Row
	{
	public:
		// There is no commit event beside it, so the window cannot tell a step of a drag from a
		// final value.
		DECLARE_DELEGATE_OneParam(FOnValueChanged, FVector);

		// The bounds, slider ends and Delta have no default here, unlike NumericField's 0 to 10.
		// Left out, they stay unset attributes, for which a plain Get() returns 0; only IsSet()
		// tells that from a bound of 0.
		SLATE_BEGIN_ARGS(Vector3Field) : _Value(FVector::ZeroVector), _MinFractionalDigits(1), _MaxFractionalDigits(6) {}
		SLATE_ARGUMENT(FString, Label)
		SLATE_ATTRIBUTE(FString, ToolTip)
		SLATE_ATTRIBUTE(FString, XLabel)
		SLATE_ATTRIBUTE(FString, YLabel)
		SLATE_ATTRIBUTE(FString, ZLabel)
		SLATE_ATTRIBUTE(FVector, Value)
		SLATE_ATTRIBUTE(float, MinValue)
		SLATE_ATTRIBUTE(float, MaxValue)
		SLATE_ATTRIBUTE(float, MaxSliderValue)
		SLATE_ATTRIBUTE(float, MinSliderValue)
		SLATE_ATTRIBUTE(int32, MinFractionalDigits)
		SLATE_ATTRIBUTE(int32, MaxFractionalDigits)
		SLATE_ATTRIBUTE(float, Delta)
		SLATE_EVENT(FOnValueChanged, OnValueChanged)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

	private:
		TSharedRef<SWidget> MakeComponent(int32 Axis, const FString& Caption);

		TAttribute<FVector> Value;
		TAttribute<float> MaxValue;
		TAttribute<float> MinValue;
		// Kept apart from MinValue and MaxValue, so a window can ask for a drag range narrower
		// than the limits, such as 0 to 1 within 0 to 100.
		TAttribute<float> MinSliderValue;
		TAttribute<float> MaxSliderValue;
		TAttribute<float> Delta;
		TAttribute<int32> MaxFractionalDigits;
		TAttribute<int32> MinFractionalDigits;
		TAttribute<FString> ToolTip;
		TAttribute<FString> XLabel;
		TAttribute<FString> YLabel;
		TAttribute<FString> ZLabel;
		TAttribute<bool> IsEnabledAttribute;
		FOnValueChanged OnValueChanged;
	};
}
