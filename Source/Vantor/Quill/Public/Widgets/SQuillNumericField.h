// Quill::NumericField<T>: a labelled number input, a row holding one framed spin box in the kit's
// numeric style. The window supplies the value and its bounds as attributes and is told of every
// change and commit; the field keeps no copy of the number.
#pragma once

#include "Styles/QuillStyles.h"
#include "Widgets/Input/SSpinBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SQuillRow.h"

namespace Quill
{
	// T must be a number type that SSpinBox supports and that can be built from 0 and 10, the
	// defaults below.
	template <typename T>
	class NumericField : public Row
	{
	public:
		// Nothing here stores the new number: unless the window's handler does, the next read of
		// Value gives the old one and the box goes back to it.
		DECLARE_DELEGATE_OneParam(FOnValueChanged, T);
		DECLARE_DELEGATE_TwoParams(FOnValueCommitted, T, ETextCommit::Type);

		// A window that sets no bounds gets 0 to 10, so typing 25 commits 10. A Delta of 0 means
		// no fixed step.
		SLATE_BEGIN_ARGS(NumericField)
			: _Value(T(0)), _MinValue(T(0)), _MaxValue(T(10)), _MinFractionalDigits(1), _MaxFractionalDigits(6), _Delta(T(0))
		{
		}
		SLATE_ARGUMENT(FString, Label)
		SLATE_ATTRIBUTE(FString, ToolTip)
		SLATE_ARGUMENT(TSharedPtr<INumericTypeInterface<T>>, TypeInterface)
		SLATE_ATTRIBUTE(T, Value)
		SLATE_ATTRIBUTE(T, MinValue)
		SLATE_ATTRIBUTE(T, MaxValue)
		SLATE_ATTRIBUTE(int32, MinFractionalDigits)
		SLATE_ATTRIBUTE(int32, MaxFractionalDigits)
		SLATE_ATTRIBUTE(T, Delta)
		SLATE_EVENT(FOnValueChanged, OnValueChanged)
		SLATE_EVENT(FOnValueCommitted, OnValueCommitted)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			// The members are filled before the spin box is made, because its lambdas read them
			// through this and Delta and the digit limits are fetched from them while it is being
			// built.
			OnValueChanged = InArgs._OnValueChanged;
			OnValueCommitted = InArgs._OnValueCommitted;
			MaxValue = InArgs._MaxValue;
			MinValue = InArgs._MinValue;
			MinFractionalDigits = InArgs._MinFractionalDigits;
			MaxFractionalDigits = InArgs._MaxFractionalDigits;
			Value = InArgs._Value;
			Delta = InArgs._Delta;
			ToolTip = InArgs._ToolTip;
			IsEnabledAttribute = InArgs._IsEnabled;

			// The value, the bounds and the enabled state go in as lambdas, so later changes show;
			// Delta and the digit limits are read once here, and a getter on them has no later
			// effect. Each bound is both hard limit and slider end, so a drag can cover the whole
			// permitted range.
			const TSharedRef<SSpinBox<T>> SpinBox = SNew(SSpinBox<T>)
				.TypeInterface(InArgs._TypeInterface)
				.PreventThrottling(true)
				.Style(&QuillStyles::Get().GetWidgetStyle<FSpinBoxStyle>(TEXT("Quill.NumericInput")))
				.ClearKeyboardFocusOnCommit(true)
				.IsEnabled_Lambda([this]() { return IsEnabledAttribute.Get(); })
				.SelectAllTextOnCommit(false)
				.OnValueChanged_Lambda([this](T NewValue) { OnValueChanged.ExecuteIfBound(NewValue); })
				.OnValueCommitted_Lambda([this](T NewValue, ETextCommit::Type CommitType) { OnValueCommitted.ExecuteIfBound(NewValue, CommitType); })
				.Delta(Delta.Get())
				.SupportDynamicSliderMaxValue(true)
				.SupportDynamicSliderMinValue(true)
				.MinFractionalDigits(TOptional<int32>(MinFractionalDigits.Get()))
				.MaxFractionalDigits(TOptional<int32>(MaxFractionalDigits.Get()))
				.MaxValue_Lambda([this]() { return TOptional<T>(MaxValue.Get()); })
				.MaxSliderValue_Lambda([this]() { return TOptional<T>(MaxValue.Get()); })
				.MinValue_Lambda([this]() { return TOptional<T>(MinValue.Get()); })
				.MinSliderValue_Lambda([this]() { return TOptional<T>(MinValue.Get()); })
				.Value_Lambda([this]() { return Value.Get(); });

			// A click on the frame around the box stops here, never reaching the window behind.
			const TSharedRef<SBorder> Frame = SNew(SBorder)
				.BorderBackgroundColor(FLinearColor(0.1f, 0.1f, 0.1f, 1.0f))
				.Padding(1.0f)
				.OnMouseButtonDown_Lambda([](const FGeometry&, const FPointerEvent&) { return FReply::Handled(); })
				.OnMouseButtonUp_Lambda([](const FGeometry&, const FPointerEvent&) { return FReply::Handled(); })
				[
					SpinBox
				];

			// Construct is an ordinary method, so the base one has to be called by hand; without
			// it the row would hold neither label nor box.
			Row::Construct(Row::FArguments()
				.Label(InArgs._Label)
				.ToolTip_Lambda([this]() { return ToolTip.Get(FString()); })
				+ MoveTemp(Row::FillSlot()[Frame]));
		}

	private:
		FOnValueChanged OnValueChanged;
		FOnValueCommitted OnValueCommitted;
		TAttribute<T> Value;
		TAttribute<T> MaxValue;
		TAttribute<T> MinValue;
		TAttribute<int32> MaxFractionalDigits;
		TAttribute<int32> MinFractionalDigits;
		TAttribute<T> Delta;
		// Hides Row's member of the same name; Row is given a lambda that reads this one, or an
		// empty string when no tooltip was set.
		TAttribute<FString> ToolTip;
		TAttribute<bool> IsEnabledAttribute;
	};
}
