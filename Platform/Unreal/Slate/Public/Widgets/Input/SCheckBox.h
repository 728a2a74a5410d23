// SCheckBox: a box that shows a checked state and reports a click as the state it toggles to.
// A click (a left press and release over it) or Space on the focused box reports the toggled
// state through OnCheckStateChanged; a bound IsChecked keeps showing what its getter says,
// a plain one keeps the new state. Checked and undetermined both toggle to unchecked.
#pragma once

#include "Framework/SlateDelegates.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SLATE_API SCheckBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SCheckBox)
		: _Style(&GetDefaultStyle()), _IsChecked(ECheckBoxState::Unchecked), _HAlign(HAlign_Fill), _Padding(FMargin(0.0f)), _IsFocusable(true)
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(const FCheckBoxStyle*, Style)
	SLATE_ATTRIBUTE(ECheckBoxState, IsChecked)
	SLATE_EVENT(FOnCheckStateChanged, OnCheckStateChanged)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ATTRIBUTE(FMargin, Padding)
	// Unset: the style's foreground.
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// The state read now: a bound getter runs.
	ECheckBoxState GetCheckedState() const { return IsCheckboxChecked.Get(); }
	bool IsChecked() const { return GetCheckedState() == ECheckBoxState::Checked; }
	void ToggleCheckedState();

	// The application style's "Checkbox".
	static const FCheckBoxStyle& GetDefaultStyle();

	bool SupportsKeyboardFocus() const override { return bIsFocusable; }
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override;
	FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

protected:
	void UpdateAttributes() override;

private:
	const FSlateBrush* GetCheckImage() const;
	FSlateColor GetForeground() const;

	const FCheckBoxStyle* Style = nullptr;
	TAttribute<ECheckBoxState> IsCheckboxChecked;
	TAttribute<FSlateColor> ForegroundColorOverride;
	FOnCheckStateChanged OnCheckStateChanged;
	bool bIsFocusable = true;
	bool bIsPressed = false;
	ECheckBoxState FrameState = ECheckBoxState::Unchecked;
};
