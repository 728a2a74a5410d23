// SSpinBox<T>: a number the user drags or types. It shows its Value attribute, read each frame,
// except while it is dragged or typed into. Min and max values (unset: unbounded) clamp every
// value it reports. A left press captures the mouse; moving past the drag distance starts a
// drag, which keeps within the slider bounds (the slider values, else the min and max) and, with
// both bounds known, maps the pointer across the box onto them; Delta snaps, integers round.
// A drag reports OnValueChanged for each new value and OnValueCommitted(value, OnEnter) when it
// is released. A click without a drag starts typing with the text selected: a typed commit that
// reads as a number is clamped and reported through OnValueChanged, then OnValueCommitted with
// its commit kind; one that does not read reports nothing.
#pragma once

#include "Framework/Application/SlateApplication.h"
#include "Styling/AppStyle.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/NumericTypeInterface.h"
#include "Widgets/Input/SEditableText.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Text/STextBlock.h"

#include <type_traits>

template <typename NumericType>
class SSpinBox : public SCompoundWidget
{
public:
	DECLARE_DELEGATE_OneParam(FOnValueChanged, NumericType);
	DECLARE_DELEGATE_TwoParams(FOnValueCommitted, NumericType, ETextCommit::Type);
	DECLARE_DELEGATE_OneParam(FOnEndSliderMovement, NumericType);

	// How far the pointer moves, in slate units, before a press becomes a drag.
	static constexpr float DragTriggerDistance = 5.0f;

	SLATE_BEGIN_ARGS(SSpinBox)
		: _Style(&FAppStyle::Get().GetWidgetStyle<FSpinBoxStyle>(TEXT("SpinBox"))), _Value(NumericType(0)),
		  _MinFractionalDigits(TOptional<int32>(TDefaultNumericTypeInterface<NumericType>::DefaultMinFractionalDigits)),
		  _MaxFractionalDigits(TOptional<int32>(TDefaultNumericTypeInterface<NumericType>::DefaultMaxFractionalDigits)), _Delta(NumericType(0)),
		  _LinearDeltaSensitivity(0), _EnableSlider(true), _Font(FCoreStyle::GetDefaultFont()), _MinDesiredWidth(0.0f), _ClearKeyboardFocusOnCommit(false),
		  _SelectAllTextOnCommit(true), _PreventThrottling(false), _SupportDynamicSliderMaxValue(false), _SupportDynamicSliderMinValue(false)
	{
	}
	SLATE_ARGUMENT(const FSpinBoxStyle*, Style)
	SLATE_ATTRIBUTE(NumericType, Value)
	SLATE_ATTRIBUTE(TOptional<NumericType>, MinValue)
	SLATE_ATTRIBUTE(TOptional<NumericType>, MaxValue)
	SLATE_ATTRIBUTE(TOptional<NumericType>, MinSliderValue)
	SLATE_ATTRIBUTE(TOptional<NumericType>, MaxSliderValue)
	SLATE_ATTRIBUTE(TOptional<int32>, MinFractionalDigits)
	SLATE_ATTRIBUTE(TOptional<int32>, MaxFractionalDigits)
	SLATE_ATTRIBUTE(NumericType, Delta)
	SLATE_ATTRIBUTE(int32, LinearDeltaSensitivity)
	SLATE_ATTRIBUTE(bool, EnableSlider)
	SLATE_ATTRIBUTE(FSlateFontInfo, Font)
	SLATE_ATTRIBUTE(float, MinDesiredWidth)
	SLATE_ATTRIBUTE(bool, ClearKeyboardFocusOnCommit)
	SLATE_ATTRIBUTE(bool, SelectAllTextOnCommit)
	SLATE_ARGUMENT(bool, PreventThrottling)
	SLATE_ARGUMENT(bool, SupportDynamicSliderMaxValue)
	SLATE_ARGUMENT(bool, SupportDynamicSliderMinValue)
	SLATE_ARGUMENT(TSharedPtr<INumericTypeInterface<NumericType>>, TypeInterface)
	SLATE_EVENT(FOnValueChanged, OnValueChanged)
	SLATE_EVENT(FOnValueCommitted, OnValueCommitted)
	SLATE_EVENT(FSimpleDelegate, OnBeginSliderMovement)
	SLATE_EVENT(FOnEndSliderMovement, OnEndSliderMovement)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		Style = InArgs._Style;
		ValueAttribute = InArgs._Value;
		MinValue = InArgs._MinValue;
		MaxValue = InArgs._MaxValue;
		MinSliderValue = InArgs._MinSliderValue;
		MaxSliderValue = InArgs._MaxSliderValue;
		Delta = InArgs._Delta;
		LinearDeltaSensitivity = InArgs._LinearDeltaSensitivity;
		EnableSlider = InArgs._EnableSlider;
		MinDesiredWidth = InArgs._MinDesiredWidth;
		ClearKeyboardFocusOnCommit = InArgs._ClearKeyboardFocusOnCommit;
		OnValueChanged = InArgs._OnValueChanged;
		OnValueCommitted = InArgs._OnValueCommitted;
		OnBeginSliderMovement = InArgs._OnBeginSliderMovement;
		OnEndSliderMovement = InArgs._OnEndSliderMovement;
		Interface = InArgs._TypeInterface ? InArgs._TypeInterface : MakeShared<TDefaultNumericTypeInterface<NumericType>>();
		Interface->SetMinFractionalDigits(InArgs._MinFractionalDigits);
		Interface->SetMaxFractionalDigits(InArgs._MaxFractionalDigits);
		InternalValue = ValueAttribute.Get();

		ChildSlot.Padding(Style->TextPadding)[SNew(SWidgetSwitcher).WidgetIndex_Lambda([this] { return bTyping ? 1 : 0; })
			+ SWidgetSwitcher::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center)[SNew(STextBlock).Text(this, &SSpinBox::GetValueText).Font(InArgs._Font)]
			+ SWidgetSwitcher::Slot().VAlign(VAlign_Center)[SAssignNew(EditableText, SEditableText)
				.Text(this, &SSpinBox::GetValueText)
				.Font(InArgs._Font)
				.SelectAllTextWhenFocused(true)
				.ClearKeyboardFocusOnCommit(InArgs._ClearKeyboardFocusOnCommit)
				.SelectAllTextOnCommit(InArgs._SelectAllTextOnCommit)
				.OnTextCommitted(this, &SSpinBox::TextCommitted)]];
	}

	// The value shown now.
	NumericType GetValue() const { return bDragging || bTyping ? InternalValue : ValueAttribute.Get(); }
	bool IsInTextMode() const { return bTyping; }
	// The text the box types into: the keyboard focus while typing.
	TSharedRef<SEditableText> GetEditableText() const { return EditableText.ToSharedRef(); }
	// The bounds a drag keeps within, as the last frame read them; unset sides are unbounded.
	NumericType GetDelta() const { return Delta.Get(); }
	// Kept as given: the headless drag steps by Delta alone.
	int32 GetLinearDeltaSensitivity() const { return LinearDeltaSensitivity.Get(); }
	TOptional<NumericType> GetFrameSliderMin() const { return FrameSliderMin; }
	TOptional<NumericType> GetFrameSliderMax() const { return FrameSliderMax; }
	NumericType GetMinValue() const { return MinValue.Get().Get(TNumericLimits<NumericType>::Lowest()); }
	NumericType GetMaxValue() const { return MaxValue.Get().Get(TNumericLimits<NumericType>::Max()); }

	FReply OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent) override
	{
		if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || bTyping)
		{
			return FReply::Unhandled();
		}
		bPressed = true;
		PressPosition = MouseEvent.GetScreenSpacePosition();
		InternalValue = ValueAttribute.Get();
		return FReply::Handled().CaptureMouse(AsShared());
	}

	FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		if (!bPressed || !HasMouseCapture()) return FReply::Unhandled();
		if (!bDragging)
		{
			if (!EnableSlider.Get() || (MouseEvent.GetScreenSpacePosition() - PressPosition).Size() < DragTriggerDistance)
			{
				return FReply::Handled();
			}
			bDragging = true;
			OnBeginSliderMovement.ExecuteIfBound();
		}
		const double NewValue = DraggedValue(MyGeometry, MouseEvent);
		const NumericType Reported = ConstrainDrag(NewValue);
		if (Reported != InternalValue)
		{
			InternalValue = Reported;
			OnValueChanged.ExecuteIfBound(InternalValue);
		}
		return FReply::Handled();
	}

	FReply OnMouseButtonUp(const FGeometry&, const FPointerEvent& MouseEvent) override
	{
		if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !bPressed)
		{
			return FReply::Unhandled();
		}
		bPressed = false;
		if (bDragging)
		{
			bDragging = false;
			OnValueCommitted.ExecuteIfBound(InternalValue, ETextCommit::OnEnter);
			OnEndSliderMovement.ExecuteIfBound(InternalValue);
			return FReply::Handled().ReleaseMouseCapture();
		}
		// A click without a drag: type the value in, all of it selected.
		bTyping = true;
		EditableText->SetText(TAttribute<FText>(this, &SSpinBox::GetValueText));
		return FReply::Handled().ReleaseMouseCapture().SetUserFocus(EditableText.ToSharedRef(), EFocusCause::Mouse);
	}

	void OnMouseCaptureLost(const FCaptureLostEvent&) override
	{
		if (bDragging)
		{
			bDragging = false;
			OnValueCommitted.ExecuteIfBound(InternalValue, ETextCommit::OnEnter);
			OnEndSliderMovement.ExecuteIfBound(InternalValue);
		}
		bPressed = false;
	}

protected:
	void UpdateAttributes() override
	{
		if (!bDragging && !bTyping) InternalValue = ValueAttribute.Get();
		FrameSliderMin = MinSliderValue.Get().IsSet() ? MinSliderValue.Get() : MinValue.Get();
		FrameSliderMax = MaxSliderValue.Get().IsSet() ? MaxSliderValue.Get() : MaxValue.Get();
		FrameMinDesiredWidth = MinDesiredWidth.Get();
	}

	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override
	{
		const FVector2D Content = SCompoundWidget::ComputeDesiredSize(LayoutScaleMultiplier);
		return FVector2D(FMath::Max(Content.X, double(FrameMinDesiredWidth)), Content.Y);
	}

	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override
	{
		const ESlateDrawEffect Effect = DrawEffectFor(ShouldBeEnabled(bParentEnabled));
		const FSlateBrush* Background = bDragging || bTyping ? &Style->ActiveBackgroundBrush : IsHovered() ? &Style->HoveredBackgroundBrush : &Style->BackgroundBrush;
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), Background, Effect, Background->GetTint(InWidgetStyle));
		// With both bounds known, the fill shows where the value is between them.
		if (!bTyping && FrameSliderMin.IsSet() && FrameSliderMax.IsSet() && FrameSliderMax.GetValue() > FrameSliderMin.GetValue())
		{
			const double Fraction = FMath::Clamp((double(InternalValue) - double(FrameSliderMin.GetValue())) /
					(double(FrameSliderMax.GetValue()) - double(FrameSliderMin.GetValue())), 0.0, 1.0);
			const FSlateBrush* Fill = bDragging ? &Style->ActiveFillBrush : IsHovered() ? &Style->HoveredFillBrush : &Style->InactiveFillBrush;
			const FVector2D& Size = AllottedGeometry.GetLocalSize();
			FSlateDrawElement::MakeBox(OutDrawElements, LayerId + 1, AllottedGeometry.ToPaintGeometry(FVector2D::ZeroVector, FVector2D(Size.X * Fraction, Size.Y)),
				Fill, Effect, Fill->GetTint(InWidgetStyle));
		}
		FWidgetStyle ContentStyle = InWidgetStyle;
		ContentStyle.SetForegroundColor(Style->ForegroundColor.GetColor(InWidgetStyle));
		return SCompoundWidget::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId + 2, ContentStyle, bParentEnabled);
	}

private:
	FText GetValueText() const { return FText::FromString(Interface->ToString(GetValue())); }

	// Where the pointer puts the value: across the bounds when both are known, else a step per
	// unit moved since the press.
	double DraggedValue(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) const
	{
		if (FrameSliderMin.IsSet() && FrameSliderMax.IsSet())
		{
			const double Width = FMath::Max(1.0, MyGeometry.GetLocalSize().X);
			const double Fraction = FMath::Clamp(MyGeometry.AbsoluteToLocal(MouseEvent.GetScreenSpacePosition()).X / Width, 0.0, 1.0);
			return FMath::Lerp(double(FrameSliderMin.GetValue()), double(FrameSliderMax.GetValue()), Fraction);
		}
		const double Step = Delta.Get() != NumericType(0) ? double(Delta.Get()) : (std::is_integral_v<NumericType> ? 1.0 : 0.1);
		return double(ValueAttribute.Get()) + (MouseEvent.GetScreenSpacePosition().X - PressPosition.X) * Step;
	}

	// Snapped to Delta, rounded for integers, within the slider bounds and the min and max.
	NumericType ConstrainDrag(double Value) const
	{
		Value = FMath::GridSnap(Value, double(Delta.Get()));
		if (FrameSliderMin.IsSet()) Value = FMath::Max(Value, double(FrameSliderMin.GetValue()));
		if (FrameSliderMax.IsSet()) Value = FMath::Min(Value, double(FrameSliderMax.GetValue()));
		return Clamp(Value);
	}

	NumericType Clamp(double Value) const
	{
		if constexpr (std::is_integral_v<NumericType>) Value = FMath::RoundToDouble(Value);
		Value = FMath::Clamp(Value, double(GetMinValue()), double(GetMaxValue()));
		return NumericType(Value);
	}

	void TextCommitted(const FText& NewText, ETextCommit::Type CommitType)
	{
		// Enter without dropping the focus keeps typing; any other commit ends it.
		if (CommitType != ETextCommit::OnEnter || ClearKeyboardFocusOnCommit.Get())
		{
			bTyping = false;
		}
		const TOptional<NumericType> Parsed = Interface->FromString(NewText.ToString(), InternalValue);
		if (!Parsed.IsSet()) return;
		InternalValue = Clamp(double(Parsed.GetValue()));
		OnValueChanged.ExecuteIfBound(InternalValue);
		OnValueCommitted.ExecuteIfBound(InternalValue, CommitType);
	}

	const FSpinBoxStyle* Style = nullptr;
	TAttribute<NumericType> ValueAttribute;
	TAttribute<TOptional<NumericType>> MinValue;
	TAttribute<TOptional<NumericType>> MaxValue;
	TAttribute<TOptional<NumericType>> MinSliderValue;
	TAttribute<TOptional<NumericType>> MaxSliderValue;
	TAttribute<NumericType> Delta;
	TAttribute<int32> LinearDeltaSensitivity;
	TAttribute<bool> EnableSlider;
	TAttribute<float> MinDesiredWidth;
	TAttribute<bool> ClearKeyboardFocusOnCommit;
	FOnValueChanged OnValueChanged;
	FOnValueCommitted OnValueCommitted;
	FSimpleDelegate OnBeginSliderMovement;
	FOnEndSliderMovement OnEndSliderMovement;
	TSharedPtr<INumericTypeInterface<NumericType>> Interface;
	TSharedPtr<SEditableText> EditableText;

	NumericType InternalValue = NumericType(0);
	bool bPressed = false;
	bool bDragging = false;
	bool bTyping = false;
	FVector2D PressPosition;
	TOptional<NumericType> FrameSliderMin;
	TOptional<NumericType> FrameSliderMax;
	float FrameMinDesiredWidth = 0.0f;
};
