/*
 * A button that opens and closes a menu, built as an SMenuAnchor around an SButton. A click
 * reaches OnButtonClicked, which toggles the anchor; the anchor gets its content from
 * GetMenuContentForOpening. The button's face is the given content, plus an arrow if asked for.
 */
#include "Widgets/Input/SComboButton.h"

#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/SBoxPanel.h"

const FComboButtonStyle& SComboButton::GetDefaultStyle()
{
	return FAppStyle::Get().GetWidgetStyle<FComboButtonStyle>(TEXT("ComboButton"));
}

void SComboButton::Construct(const FArguments& InArgs)
{
	const FComboButtonStyle* ComboStyle = InArgs._ComboButtonStyle ? InArgs._ComboButtonStyle : &GetDefaultStyle();
	OnComboBoxOpened = InArgs._OnComboBoxOpened;
	OnGetMenuContentDelegate = InArgs._OnGetMenuContent;
	// The shared null widget stands for no content; comparing addresses keeps StaticMenuContent
	// empty in that case.
	if (&InArgs._MenuContent.Widget.Get() != &SNullWidget::NullWidget.Get()) StaticMenuContent = InArgs._MenuContent.Widget;

	const TSharedRef<SHorizontalBox> Face = SNew(SHorizontalBox) + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(InArgs._VAlign)[InArgs._ButtonContent.Widget];
	if (InArgs._HasDownArrow)
	{
		Face->AddSlot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(2.0f, 0.0f, 0.0f, 0.0f))[SNew(SImage).Image(&ComboStyle->DownArrowImage)];
	}
	SButton::FArguments ButtonArguments;
	// A button style passed in replaces the one inside the combo style, but the arrow still comes
	// from the combo style.
	ButtonArguments.ButtonStyle(InArgs._ButtonStyle ? InArgs._ButtonStyle : &ComboStyle->ButtonStyle)
		.ContentPadding(InArgs._ContentPadding)
		.ButtonColorAndOpacity(InArgs._ButtonColorAndOpacity)
		.IsFocusable(InArgs._IsFocusable)
		.HAlign(InArgs._HAlign)
		.OnClicked(this, &SComboButton::OnButtonClicked)[Face];
	// Passed on only when set, so that otherwise SButton keeps choosing its text colour by state.
	if (InArgs._ForegroundColor.IsSet()) ButtonArguments.ForegroundColor(InArgs._ForegroundColor);

	SMenuAnchor::Construct(SMenuAnchor::FArguments()
		.Placement(InArgs._MenuPlacement)
		.OnGetMenuContent(this, &SComboButton::GetMenuContentForOpening)
		.OnMenuOpenChanged(InArgs._OnMenuOpenChanged)[MakeTDecl<SButton>("SButton").Expose(Button) <<= ButtonArguments]);
}

TSharedRef<SWidget> SComboButton::GetMenuContentForOpening()
{
	// The delegate takes precedence over fixed content and can build a new menu on each request.
	if (OnGetMenuContentDelegate.IsBound()) return OnGetMenuContentDelegate.Execute();
	return StaticMenuContent ? StaticMenuContent.ToSharedRef() : SNullWidget::NullWidget;
}

FReply SComboButton::OnButtonClicked()
{
	if (IsOpen())
	{
		SetIsOpen(false);
		return FReply::Handled();
	}
	SetIsOpen(true, false);
	// The menu may not have opened; then neither the callback nor the focus change applies.
	if (!IsOpen()) return FReply::Handled();
	OnComboBoxOpened.ExecuteIfBound();
	// Looked up after the callback, so a handler can still choose the widget. The reference is
	// weak, and a widget already gone leaves the focus alone.
	if (const TSharedPtr<SWidget> Focus = WidgetToFocus.Pin())
	{
		return FReply::Handled().SetUserFocus(Focus.ToSharedRef(), EFocusCause::SetDirectly);
	}
	return FReply::Handled();
}
