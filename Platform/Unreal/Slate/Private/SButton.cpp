/*
 * A border that reacts to mouse and keyboard as a push button. Construct hands SBorder getters
 * that pick brush, text colour and padding from the style by the current state, so changing
 * bIsPressed is enough to change the look. Mouse and key handlers go through Press and Release,
 * which keep that flag and its delegates in step, and a completed press ends in ExecuteOnClick.
 */
#include "Widgets/Input/SButton.h"

#include "Styling/AppStyle.h"
#include "Widgets/Text/STextBlock.h"

const FButtonStyle& SButton::GetDefaultStyle()
{
	return FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("Button"));
}

void SButton::Construct(const FArguments& InArgs)
{
	// The style's address is kept, not a copy, so the style must outlive the button.
	Style = InArgs._ButtonStyle ? InArgs._ButtonStyle : &GetDefaultStyle();
	ContentPadding = InArgs._ContentPadding;
	ForegroundColorOverride = InArgs._ForegroundColor;
	OnClicked = InArgs._OnClicked;
	OnPressed = InArgs._OnPressed;
	OnReleased = InArgs._OnReleased;
	OnHovered = InArgs._OnHovered;
	OnUnhovered = InArgs._OnUnhovered;
	bIsFocusable = InArgs._IsFocusable;

	// A text argument takes the place of the content.
	TSharedRef<SWidget> Content = InArgs._Content.Widget;
	if (InArgs._Text.IsSet())
	{
		Content = SNew(STextBlock).Text(InArgs._Text);
	}
	SBorder::Construct(SBorder::FArguments()
		.HAlign(InArgs._HAlign)
		.VAlign(InArgs._VAlign)
		.Padding(this, &SButton::GetCombinedPadding)
		.BorderImage(this, &SButton::GetStateBrush)
		.BorderBackgroundColor(InArgs._ButtonColorAndOpacity)
		.ForegroundColor(this, &SButton::GetStateForeground)[Content]);
}

const FSlateBrush* SButton::GetStateBrush() const
{
	// The order sets the priority: disabled hides pressed, and pressed hides hovered.
	if (!IsFrameEnabled()) return &Style->Disabled;
	if (bIsPressed) return &Style->Pressed;
	return IsHovered() ? &Style->Hovered : &Style->Normal;
}

FSlateColor SButton::GetStateForeground() const
{
	// An override wins in every state, the disabled one included.
	if (ForegroundColorOverride.IsSet()) return ForegroundColorOverride.Get();
	if (!IsFrameEnabled()) return Style->DisabledForeground;
	if (bIsPressed) return Style->PressedForeground;
	return IsHovered() ? Style->HoveredForeground : Style->NormalForeground;
}

FMargin SButton::GetCombinedPadding() const
{
	return ContentPadding.Get() + (bIsPressed ? Style->PressedPadding : Style->NormalPadding);
}

void SButton::Press()
{
	// This guard and its counterpart in Release make OnPressed and OnReleased alternate. A held
	// key that sends repeated key-down events still gives one press.
	if (bIsPressed) return;
	bIsPressed = true;
	OnPressed.ExecuteIfBound();
}

void SButton::Release()
{
	if (!bIsPressed) return;
	bIsPressed = false;
	OnReleased.ExecuteIfBound();
}

FReply SButton::ExecuteOnClick()
{
	// The click handler may destroy the button's tree; this keeps the button until it returns.
	const TSharedRef<SWidget> KeepAlive = AsShared();
	return OnClicked.IsBound() ? OnClicked.Execute() : FReply::Handled();
}

FReply SButton::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (!IsFrameEnabled() || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	Press();
	// Capture brings the button-up here even if the pointer has left the button by then.
	return FReply::Handled().CaptureMouse(AsShared());
}

FReply SButton::OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// The second press of a quick pair arrives as a double click; treating it as a press lets both
	// presses click.
	return OnMouseButtonDown(MyGeometry, MouseEvent);
}

FReply SButton::OnMouseButtonUp(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !HasMouseCapture())
	{
		return FReply::Unhandled();
	}
	// Taken before Release clears the flag, since the click test below needs it.
	const bool bWasPressed = bIsPressed;
	Release();
	FReply Reply = FReply::Handled();
	// Letting go outside the button cancels the click, but OnReleased has already run and the
	// capture is still given up.
	if (bWasPressed && IsFrameEnabled() && IsHovered())
	{
		Reply = ExecuteOnClick();
	}
	return Reply.ReleaseMouseCapture();
}

void SButton::OnMouseEnter(const FGeometry&, const FPointerEvent&)
{
	OnHovered.ExecuteIfBound();
}

void SButton::OnMouseLeave(const FPointerEvent&)
{
	OnUnhovered.ExecuteIfBound();
}

void SButton::OnMouseCaptureLost(const FCaptureLostEvent&)
{
	Release();
}

FReply SButton::OnKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	if (!IsFrameEnabled() || !IsActivationKey(InKeyEvent.GetKey()))
	{
		return FReply::Unhandled();
	}
	Press();
	return FReply::Handled();
}

FReply SButton::OnKeyUp(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	// A key that went down while another widget had the focus has no press here, so its release
	// does not click.
	if (!IsActivationKey(InKeyEvent.GetKey()) || !bIsPressed)
	{
		return FReply::Unhandled();
	}
	Release();
	// Release comes first, so the click handler finds the button no longer pressed.
	return IsFrameEnabled() ? ExecuteOnClick() : FReply::Handled();
}

void SButton::OnFocusLost(const FFocusEvent&)
{
	// A key press ends with the focus; a mouse press ends with the capture.
	if (!HasMouseCapture()) Release();
}
