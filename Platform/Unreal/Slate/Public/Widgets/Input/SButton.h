// SButton: a border that is pressed and clicked. A left press captures the mouse; releasing it
// over the button after a press on it clicks (OnClicked). OnReleased runs whenever the pressed
// state ends: released anywhere, or the capture lost. Enter or Space on the focused button
// clicks as the key comes up. A disabled button receives no input at all.
#pragma once

#include "Framework/SlateDelegates.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"

class SLATE_API SButton : public SBorder
{
public:
	SLATE_BEGIN_ARGS(SButton)
		: _ButtonStyle(&GetDefaultStyle()), _HAlign(HAlign_Fill), _VAlign(VAlign_Fill), _ContentPadding(FMargin(4.0f, 2.0f)),
		  _ButtonColorAndOpacity(FLinearColor::White), _IsFocusable(true)
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(const FButtonStyle*, ButtonStyle)
	// A text shown in the button instead of content.
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ATTRIBUTE(FMargin, ContentPadding)
	SLATE_ATTRIBUTE(FSlateColor, ButtonColorAndOpacity)
	// Unset: the style's foreground for the button's state.
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_EVENT(FOnClicked, OnClicked)
	SLATE_EVENT(FSimpleDelegate, OnPressed)
	SLATE_EVENT(FSimpleDelegate, OnReleased)
	SLATE_EVENT(FSimpleDelegate, OnHovered)
	SLATE_EVENT(FSimpleDelegate, OnUnhovered)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	bool IsPressed() const { return bIsPressed; }

	// The application style's "Button".
	static const FButtonStyle& GetDefaultStyle();

	bool SupportsKeyboardFocus() const override { return bIsFocusable; }
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseLeave(const FPointerEvent& MouseEvent) override;
	void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	void OnFocusLost(const FFocusEvent& InFocusEvent) override;

private:
	void Press();
	void Release();
	FReply ExecuteOnClick();
	static bool IsActivationKey(const FKey& Key) { return Key == EKeys::Enter || Key == EKeys::SpaceBar; }

	const FSlateBrush* GetStateBrush() const;
	FSlateColor GetStateForeground() const;
	FMargin GetCombinedPadding() const;

	const FButtonStyle* Style = nullptr;
	TAttribute<FMargin> ContentPadding;
	TAttribute<FSlateColor> ForegroundColorOverride;
	FOnClicked OnClicked;
	FSimpleDelegate OnPressed;
	FSimpleDelegate OnReleased;
	FSimpleDelegate OnHovered;
	FSimpleDelegate OnUnhovered;
	bool bIsFocusable = true;
	bool bIsPressed = false;
};
