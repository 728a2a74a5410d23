/*
 * A check box made of a state image with optional content beside it. UpdateAttributes copies the
 * checked state into FrameState, from which GetCheckImage picks the picture together with the
 * press and hover state. A mouse click or the space bar ends in ToggleCheckedState, which works
 * out the new state and reports it through OnCheckStateChanged.
 */
#include "Widgets/Input/SCheckBox.h"

#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/SBoxPanel.h"

const FCheckBoxStyle& SCheckBox::GetDefaultStyle()
{
	return FAppStyle::Get().GetWidgetStyle<FCheckBoxStyle>(TEXT("Checkbox"));
}

void SCheckBox::Construct(const FArguments& InArgs)
{
	// Kept by address, so a style passed in has to live as long as the check box.
	Style = InArgs._Style ? InArgs._Style : &GetDefaultStyle();
	IsCheckboxChecked = InArgs._IsChecked;
	ForegroundColorOverride = InArgs._ForegroundColor;
	OnCheckStateChanged = InArgs._OnCheckStateChanged;
	bIsFocusable = InArgs._IsFocusable;

	// The box's picture, then the content, if any, beside it.
	ChildSlot.HAlign(InArgs._HAlign).Padding(InArgs._Padding.Get())[SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[SNew(SImage).Image(this, &SCheckBox::GetCheckImage).ColorAndOpacity(this, &SCheckBox::GetForeground)]
		+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[InArgs._Content.Widget]];
}

void SCheckBox::UpdateAttributes()
{
	FrameState = IsCheckboxChecked.Get();
}

const FSlateBrush* SCheckBox::GetCheckImage() const
{
	switch (FrameState)
	{
		case ECheckBoxState::Checked:
			return bIsPressed ? &Style->CheckedPressedImage : IsHovered() ? &Style->CheckedHoveredImage : &Style->CheckedImage;
		case ECheckBoxState::Undetermined:
			// This state has one picture, whether or not the box is pressed or hovered.
			return &Style->UndeterminedImage;
		case ECheckBoxState::Unchecked:
			break;
	}
	return bIsPressed ? &Style->UncheckedPressedImage : IsHovered() ? &Style->UncheckedHoveredImage : &Style->UncheckedImage;
}

FSlateColor SCheckBox::GetForeground() const
{
	return ForegroundColorOverride.IsSet() ? ForegroundColorOverride.Get() : Style->ForegroundColor;
}

void SCheckBox::ToggleCheckedState()
{
	// Undetermined counts as not unchecked, so toggling it gives Unchecked, and the next toggle
	// gives Checked.
	const ECheckBoxState NewState = GetCheckedState() == ECheckBoxState::Unchecked ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
	// A bound state belongs to its source: the box just reports the wish, and its picture changes
	// once the source returns the new value. An unbound state is stored before the delegate runs,
	// so a handler that asks the box sees the new state.
	if (!IsCheckboxChecked.IsBound())
	{
		IsCheckboxChecked.Set(NewState);
	}
	OnCheckStateChanged.ExecuteIfBound(NewState);
}

FReply SCheckBox::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	bIsPressed = true;
	// With the mouse captured, the release is delivered here even when it happens outside the box.
	return FReply::Handled().CaptureMouse(AsShared());
}

FReply SCheckBox::OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return OnMouseButtonDown(MyGeometry, MouseEvent);
}

FReply SCheckBox::OnMouseButtonUp(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !HasMouseCapture())
	{
		return FReply::Unhandled();
	}
	const bool bWasPressed = bIsPressed;
	bIsPressed = false;
	// Releasing away from the box drops the press without toggling.
	if (bWasPressed && IsHovered())
	{
		ToggleCheckedState();
	}
	return FReply::Handled().ReleaseMouseCapture();
}

void SCheckBox::OnMouseCaptureLost(const FCaptureLostEvent&)
{
	// Without this, a press whose capture is taken away would leave the pressed picture showing.
	bIsPressed = false;
}

FReply SCheckBox::OnKeyUp(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	if (InKeyEvent.GetKey() != EKeys::SpaceBar)
	{
		return FReply::Unhandled();
	}
	ToggleCheckedState();
	return FReply::Handled();
}
