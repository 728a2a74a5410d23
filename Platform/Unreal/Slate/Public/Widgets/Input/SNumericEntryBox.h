// SNumericEntryBox<T>: an optional number in a bordered box. With AllowSpin it is an inner
// spin box with the entry box's bounds, whose changes and commits it passes on; without, a text
// box whose commit is read as a number, clamped to the bounds and passed on as a commit. An
// unset value shows the undetermined text (the spin box shows 0).
#pragma once

#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSpinBox.h"
#include "Widgets/Layout/SBorder.h"

// Builds one of two inner widgets at construction and feeds it from a single optional value. The
// value flows inward through getters bound to this widget, and edits flow outward through the
// delegates; nothing here writes an edit back to the value, so the owner has to store what it is
// told. The spin box path forwards changes and commits untouched, while the text path parses and
// clamps by itself and reports commits only. Both paths share one type interface, which has to
// exist before the inner widget is made.
template <typename NumericType>
class SNumericEntryBox : public SCompoundWidget
{
public:
	DECLARE_DELEGATE_OneParam(FOnValueChanged, NumericType);
	DECLARE_DELEGATE_TwoParams(FOnValueCommitted, NumericType, ETextCommit::Type);

	SLATE_BEGIN_ARGS(SNumericEntryBox)
		: _AllowSpin(false), _Delta(NumericType(0)), _MinFractionalDigits(TOptional<int32>(TDefaultNumericTypeInterface<NumericType>::DefaultMinFractionalDigits)),
		  _MaxFractionalDigits(TOptional<int32>(TDefaultNumericTypeInterface<NumericType>::DefaultMaxFractionalDigits)),
		  _BorderForegroundColor(FSlateColor::UseForeground()), _BorderBackgroundColor(FLinearColor::White), _MinDesiredValueWidth(0.0f),
		  _UndeterminedString(NSLOCTEXT("SNumericEntryBox", "MultipleValues", "Multiple Values"))
	{
	}
	SLATE_ATTRIBUTE(TOptional<NumericType>, Value)
	SLATE_ATTRIBUTE(TOptional<NumericType>, MinValue)
	SLATE_ATTRIBUTE(TOptional<NumericType>, MaxValue)
	SLATE_ATTRIBUTE(TOptional<NumericType>, MinSliderValue)
	SLATE_ATTRIBUTE(TOptional<NumericType>, MaxSliderValue)
	SLATE_ARGUMENT(bool, AllowSpin)
	SLATE_ATTRIBUTE(NumericType, Delta)
	SLATE_ATTRIBUTE(TOptional<int32>, MinFractionalDigits)
	SLATE_ATTRIBUTE(TOptional<int32>, MaxFractionalDigits)
	SLATE_ATTRIBUTE(FSlateColor, BorderForegroundColor)
	SLATE_ATTRIBUTE(FSlateColor, BorderBackgroundColor)
	SLATE_ATTRIBUTE(float, MinDesiredValueWidth)
	SLATE_ARGUMENT(FText, UndeterminedString)
	SLATE_ARGUMENT(TSharedPtr<INumericTypeInterface<NumericType>>, TypeInterface)
	SLATE_EVENT(FOnValueChanged, OnValueChanged)
	SLATE_EVENT(FOnValueCommitted, OnValueCommitted)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		ValueAttribute = InArgs._Value;
		MinValue = InArgs._MinValue;
		MaxValue = InArgs._MaxValue;
		OnValueChanged = InArgs._OnValueChanged;
		OnValueCommitted = InArgs._OnValueCommitted;
		UndeterminedString = InArgs._UndeterminedString;
		// A caller's interface is shared, not copied, so the two calls below change its digits for
		// every other user of it too. It is set before the inner widgets because GetValueText
		// dereferences it without a check.
		Interface = InArgs._TypeInterface ? InArgs._TypeInterface : MakeShared<TDefaultNumericTypeInterface<NumericType>>();
		// The default interface reads these attributes once, here, so a bound digit count that
		// changes later has no effect on it. With its defaults of 1 and 6, a floating 3 is written
		// with one fractional digit; integers ignore both.
		Interface->SetMinFractionalDigits(InArgs._MinFractionalDigits);
		Interface->SetMaxFractionalDigits(InArgs._MaxFractionalDigits);

		TSharedRef<SWidget> Entry = SNullWidget::NullWidget;
		if (InArgs._AllowSpin)
		{
			// The bounds are passed on as attributes, so a bound limit stays live inside the spin
			// box. The two handlers do no clamping of their own.
			Entry = SAssignNew(SpinBox, SSpinBox<NumericType>)
				.Value(this, &SNumericEntryBox::GetSpinValue)
				.MinValue(InArgs._MinValue)
				.MaxValue(InArgs._MaxValue)
				.MinSliderValue(InArgs._MinSliderValue)
				.MaxSliderValue(InArgs._MaxSliderValue)
				.Delta(InArgs._Delta)
				.TypeInterface(Interface)
				.MinDesiredWidth(InArgs._MinDesiredValueWidth)
				.OnValueChanged(this, &SNumericEntryBox::SpinValueChanged)
				.OnValueCommitted(this, &SNumericEntryBox::SpinValueCommitted);
		}
		else
		{
			// The text is bound, so after a commit the box shows the owner's value again: a
			// rejected entry disappears, and an accepted one stays only if the owner stored it.
			Entry = SAssignNew(TextBox, SEditableTextBox)
				.Text(this, &SNumericEntryBox::GetValueText)
				.MinDesiredWidth(InArgs._MinDesiredValueWidth)
				.OnTextCommitted(this, &SNumericEntryBox::TextCommitted);
		}
		ChildSlot[SNew(SBorder).ForegroundColor(InArgs._BorderForegroundColor).BorderBackgroundColor(InArgs._BorderBackgroundColor).Padding(FMargin(0.0f))[Entry]];
	}

	// The spin box inside when spinning is allowed; null otherwise.
	TSharedPtr<SSpinBox<NumericType>> GetSpinBox() const { return SpinBox; }
	// The text box inside when spinning is not allowed; null otherwise.
	TSharedPtr<SEditableTextBox> GetTextBox() const { return TextBox; }

private:
	// An unset value becomes 0 even when 0 lies outside the bounds.
	NumericType GetSpinValue() const { return ValueAttribute.Get().Get(NumericType(0)); }

	FText GetValueText() const
	{
		const TOptional<NumericType> Value = ValueAttribute.Get();
		return Value.IsSet() ? FText::FromString(Interface->ToString(Value.GetValue())) : UndeterminedString;
	}

	void SpinValueChanged(NumericType NewValue) { OnValueChanged.ExecuteIfBound(NewValue); }
	void SpinValueCommitted(NumericType NewValue, ETextCommit::Type CommitType) { OnValueCommitted.ExecuteIfBound(NewValue, CommitType); }

	void TextCommitted(const FText& NewText, ETextCommit::Type CommitType)
	{
		TOptional<NumericType> Parsed = Interface->FromString(NewText.ToString(), GetSpinValue());
		// Unreadable text is dropped without a report. With the default interface this also covers
		// the default undetermined text being committed unedited, so leaving an untouched box does
		// not overwrite the value.
		if (!Parsed.IsSet()) return;
		NumericType Value = Parsed.GetValue();
		// An unset bound does not limit. With bounds 0 and 100, a typed 250 is committed as 100.
		// The maximum is applied last, so it wins if the bounds cross: 7 with minimum 10 and
		// maximum 5 becomes 10, then 5.
		if (MinValue.Get().IsSet()) Value = FMath::Max(Value, MinValue.Get().GetValue());
		if (MaxValue.Get().IsSet()) Value = FMath::Min(Value, MaxValue.Get().GetValue());
		OnValueCommitted.ExecuteIfBound(Value, CommitType);
	}

	TAttribute<TOptional<NumericType>> ValueAttribute;
	TAttribute<TOptional<NumericType>> MinValue;
	TAttribute<TOptional<NumericType>> MaxValue;
	FOnValueChanged OnValueChanged;
	FOnValueCommitted OnValueCommitted;
	FText UndeterminedString;
	TSharedPtr<INumericTypeInterface<NumericType>> Interface;
	// Construct fills either this or TextBox, never both, so callers must check for null.
	TSharedPtr<SSpinBox<NumericType>> SpinBox;
	TSharedPtr<SEditableTextBox> TextBox;
};
