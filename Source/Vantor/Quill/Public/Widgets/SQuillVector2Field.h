// Quill::Vector2Field: a labelled 2-D vector, one captioned spin box per component; every change
// of a component reports the whole new vector.
#pragma once

#include "Widgets/SQuillRow.h"

namespace Quill
{
	class VANTOR_API Vector2Field : public Row
	{
	public:
		DECLARE_DELEGATE_OneParam(FOnValueChanged, FVector2D);

		SLATE_BEGIN_ARGS(Vector2Field) : _Value(FVector2D::ZeroVector) {}
		SLATE_ARGUMENT(FString, Label)
		SLATE_ATTRIBUTE(FString, ToolTip)
		SLATE_ATTRIBUTE(FVector2D, Value)
		SLATE_ATTRIBUTE(float, MinValue)
		SLATE_ATTRIBUTE(float, MaxValue)
		SLATE_ATTRIBUTE(float, MaxSliderValue)
		SLATE_ATTRIBUTE(float, MinSliderValue)
		SLATE_ATTRIBUTE(float, Delta)
		SLATE_EVENT(FOnValueChanged, OnValueChanged)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

	private:
		TSharedRef<SWidget> MakeComponent(int32 Axis, const TCHAR* Caption);

		TAttribute<FVector2D> Value;
		TAttribute<float> MaxValue;
		TAttribute<float> MinValue;
		TAttribute<float> MinSliderValue;
		TAttribute<float> MaxSliderValue;
		TAttribute<float> Delta;
		TAttribute<FString> ToolTip;
		TAttribute<bool> IsEnabledAttribute;
		FOnValueChanged OnValueChanged;
	};
}
