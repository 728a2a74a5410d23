// Quill::Slider<T>: a labelled slider, a row holding an engine slider across it and, unless
// switched off, a small entry box on the right for the same value. The engine slider works on a
// position from 0 to 1, mapped here onto the widget's own range.
#pragma once

#include "Widgets/Input/SNumericEntryBox.h"
#include "Widgets/Input/SSlider.h"
#include "Widgets/SQuillRow.h"

namespace Quill
{
	template <typename T>
	class Slider : public Row
	{
	public:
		DECLARE_DELEGATE_OneParam(FOnValueChanged, T);

		SLATE_BEGIN_ARGS(Slider) : _ShowNumericEntry(true), _MinValue(T(0)), _MaxValue(T(10)) {}
		SLATE_ARGUMENT(FString, Label)
		SLATE_ATTRIBUTE(FString, ToolTip)
		SLATE_ARGUMENT(bool, ShowNumericEntry)
		SLATE_ATTRIBUTE(T, Value)
		SLATE_ATTRIBUTE(T, MinValue)
		SLATE_ATTRIBUTE(T, MaxValue)
		SLATE_EVENT(FOnValueChanged, OnValueChanged)
		SLATE_EVENT(FSimpleDelegate, OnValueCommitted)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			OnValueChanged = InArgs._OnValueChanged;
			OnValueCommitted = InArgs._OnValueCommitted;
			Value = InArgs._Value;
			MaxValue = InArgs._MaxValue;
			MinValue = InArgs._MinValue;
			ToolTip = InArgs._ToolTip;
			IsEnabledAttribute = InArgs._IsEnabled;

			Row::FArguments RowArguments;
			RowArguments.Label(InArgs._Label).ToolTip_Lambda([this]() { return ToolTip.Get(FString()); });
			RowArguments + MoveTemp(Row::FillSlot()[
				SNew(SSlider)
				.OnValueChanged_Lambda([this](float Position) { HandleSliderMoved(Position); })
				.OnMouseCaptureEnd_Lambda([this]() { OnValueCommitted.ExecuteIfBound(); })
				.IsEnabled_Lambda([this]() { return IsEnabledAttribute.Get(); })
				.Value_Lambda([this]() { return GetPosition(); })
			]);
			if (InArgs._ShowNumericEntry)
			{
				RowArguments + MoveTemp(Row::RightSlot()[
					SNew(SHorizontalBox)
					+ SHorizontalBox::Slot()
					.AutoWidth()
					.MaxWidth(50.0f)
					[
						SNew(SNumericEntryBox<T>)
						.AllowSpin(true)
						.BorderForegroundColor(FLinearColor::White)
						.BorderBackgroundColor(FLinearColor(0.3f, 0.3f, 0.3f, 1.0f))
						.IsEnabled_Lambda([this]() { return IsEnabledAttribute.Get(); })
						.OnValueChanged_Lambda([this](T NewValue) { HandleEntryChanged(NewValue); })
						.OnValueCommitted_Lambda([this](T Typed, ETextCommit::Type) { HandleEntryCommitted(Typed); })
						.MinDesiredValueWidth(50.0f)
						.MaxValue_Lambda([this]() { return TOptional<T>(MaxValue.Get()); })
						.MinValue_Lambda([this]() { return TOptional<T>(MinValue.Get()); })
						.Value_Lambda([this]() { return TOptional<T>(GetClampedValue()); })
					]
				]);
			}
			Row::Construct(RowArguments);
		}

	private:
		// An empty range puts the handle at the start rather than dividing by zero.
		float GetPosition() const
		{
			const T Min = MinValue.Get();
			const T Range = MaxValue.Get() - Min;
			return Range == T(0) ? 0.0f : float((Value.Get(T(0)) - Min) / Range);
		}

		void HandleSliderMoved(float Position)
		{
			const T Min = MinValue.Get();
			OnValueChanged.ExecuteIfBound(Min + (MaxValue.Get() - Min) * Position);
		}

		T GetClampedValue() const
		{
			const T Current = Value.Get(T(0));
			const T Min = MinValue.Get();
			const T Max = MaxValue.Get();
			if (!(Min > Current) && !(Max < Current)) return Current;
			return Min > Current ? Min : Max;
		}

		void HandleEntryChanged(T NewValue)
		{
			bEntryReportedChange = true;
			OnValueChanged.ExecuteIfBound(NewValue);
		}

		// A spinning entry box reports a typed value as a change before its commit: the window
		// hears of it once.
		void HandleEntryCommitted(T Typed)
		{
			if (!bEntryReportedChange)
			{
				const T Limited = FMath::Max(FMath::Min(Typed, MaxValue.Get()), MinValue.Get());
				OnValueChanged.ExecuteIfBound(Limited);
			}
			bEntryReportedChange = false;
			OnValueCommitted.ExecuteIfBound();
		}

		FOnValueChanged OnValueChanged;
		FSimpleDelegate OnValueCommitted;
		TAttribute<FString> ToolTip;
		TAttribute<T> Value;
		TAttribute<T> MaxValue;
		TAttribute<T> MinValue;
		TAttribute<bool> IsEnabledAttribute;
		// The entry box reported a change since its last commit.
		bool bEntryReportedChange = false;
	};
}
