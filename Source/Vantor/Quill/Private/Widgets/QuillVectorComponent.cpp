/*
 * Builds a float spin box from a setup struct and three callbacks. The value and the enabled state
 * are asked for through the callbacks, while the bounds are read once during the build.
 */
#include "Widgets/QuillVectorComponent.h"

#include "Styles/QuillStyles.h"

namespace
{
	TAttribute<TOptional<float>> QuillVectorBound(const TAttribute<float>& Bound)
	{
		// An unset bound becomes an empty optional, which SSpinBox takes as no limit on that side.
		// A set one is frozen here, so later changes of a bound attribute do not reach the spin
		// box.
		return Bound.IsSet() ? TAttribute<TOptional<float>>(TOptional<float>(Bound.Get())) : TAttribute<TOptional<float>>(TOptional<float>());
	}
}

TAttribute<float> Quill::VectorComponent::ReadOnce(const TAttribute<float>& Bound)
{
	return Bound.IsSet() ? TAttribute<float>(Bound.Get()) : TAttribute<float>();
}

TSharedRef<SSpinBox<float>> Quill::VectorComponent::MakeSpinBox(const FSetup& Setup, TFunction<float()> Value, TFunction<bool()> IsEnabled,
	TFunction<void(float)> OnChanged)
{
	SSpinBox<float>::FArguments Arguments;
	Arguments.Style(&QuillStyles::Get().GetWidgetStyle<FSpinBoxStyle>(TEXT("Quill.NumericInput")))
		.ClearKeyboardFocusOnCommit(true)
		.SelectAllTextOnCommit(false)
		.Value_Lambda(MoveTemp(Value))
		.IsEnabled_Lambda(MoveTemp(IsEnabled))
		.OnValueChanged_Lambda(MoveTemp(OnChanged))
		.MaxValue(QuillVectorBound(Setup.MaxValue))
		.MinValue(QuillVectorBound(Setup.MinValue))
		.MinSliderValue(QuillVectorBound(Setup.MinSliderValue))
		.MaxSliderValue(QuillVectorBound(Setup.MaxSliderValue))
		.Delta(Setup.Delta)
		.LinearDeltaSensitivity(int32(Setup.Delta));
	if (Setup.MinFractionalDigits.IsSet()) Arguments.MinFractionalDigits(Setup.MinFractionalDigits);
	if (Setup.MaxFractionalDigits.IsSet()) Arguments.MaxFractionalDigits(Setup.MaxFractionalDigits);
	// This is what SNew expands to, written out because the digit arguments are added
	// conditionally.
	return MakeTDecl<SSpinBox<float>>("SSpinBox<float>") <<= Arguments;
}
