// SComboButton: a button that opens a menu below itself (combo-box placement), with a down arrow
// unless told otherwise. A click on the closed button opens the menu, then runs
// OnComboBoxOpened, then gives the keyboard focus to the menu content's focus widget; a click on
// the open button, or a press outside it and its menu, closes it.
#pragma once

#include "Styling/SlateTypes.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SMenuAnchor.h"

class SLATE_API SComboButton : public SMenuAnchor
{
public:
	DECLARE_DELEGATE(FOnComboBoxOpened);

	SLATE_BEGIN_ARGS(SComboButton)
		: _ComboButtonStyle(&GetDefaultStyle()), _ButtonStyle(nullptr), _ContentPadding(GetDefaultStyle().ContentPadding),
		  _ButtonColorAndOpacity(FLinearColor::White), _HasDownArrow(true), _IsFocusable(true), _CollapseMenuOnParentFocus(false), _MenuPlacement(MenuPlacement_ComboBox),
		  _HAlign(HAlign_Fill), _VAlign(VAlign_Center)
	{
	}
	SLATE_ARGUMENT(const FComboButtonStyle*, ComboButtonStyle)
	// Unset: the combo style's button style.
	SLATE_ARGUMENT(const FButtonStyle*, ButtonStyle)
	SLATE_NAMED_SLOT(FArguments, ButtonContent)
	SLATE_NAMED_SLOT(FArguments, MenuContent)
	SLATE_EVENT(FOnGetContent, OnGetMenuContent)
	SLATE_EVENT(FOnIsOpenChanged, OnMenuOpenChanged)
	SLATE_EVENT(FOnComboBoxOpened, OnComboBoxOpened)
	SLATE_ATTRIBUTE(FMargin, ContentPadding)
	SLATE_ATTRIBUTE(FSlateColor, ButtonColorAndOpacity)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_ARGUMENT(bool, HasDownArrow)
	SLATE_ARGUMENT(bool, IsFocusable)
	// Headless, a press outside the menu closes it either way.
	SLATE_ARGUMENT(bool, CollapseMenuOnParentFocus)
	SLATE_ATTRIBUTE(EMenuPlacement, MenuPlacement)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	void SetMenuContentWidgetToFocus(TWeakPtr<SWidget> InWidget) { WidgetToFocus = InWidget; }
	// The button the combo is clicked through.
	TSharedRef<SButton> GetButton() const { return Button.ToSharedRef(); }

	// The application style's "ComboButton".
	static const FComboButtonStyle& GetDefaultStyle();

protected:
	virtual FReply OnButtonClicked();

private:
	TSharedRef<SWidget> GetMenuContentForOpening();

	FOnComboBoxOpened OnComboBoxOpened;
	FOnGetContent OnGetMenuContentDelegate;
	TSharedPtr<SWidget> StaticMenuContent;
	TWeakPtr<SWidget> WidgetToFocus;
	TSharedPtr<SButton> Button;
};
