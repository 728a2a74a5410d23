/*
 * Asks a question in a popup menu with a confirm and a cancel button. Show pushes the widget as a
 * menu and remembers the menu; either button then goes through HandleAnswer, which runs its
 * delegate and closes that menu.
 */
#include "Widgets/SQuillConfirmPopup.h"

#include "Framework/Application/SlateApplication.h"
#include "Styling/AppStyle.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SUniformGridPanel.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

void Quill::ConfirmPopup::Construct(const FArguments& InArgs)
{
	OnConfirm = InArgs._OnConfirm;
	OnCancel = InArgs._OnCancel;

	// The answers run on a completed click: a press dragged off a button before its release
	// answers nothing and leaves the question open.
	ChildSlot
	[
		SNew(SBorder)
		.BorderImage(FAppStyle::GetBrush(TEXT("Menu.Background")))
		.Padding(10.0f)
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight().Padding(0.0f, 0.0f, 0.0f, 5.0f).HAlign(HAlign_Center)
			[
				SNew(STextBlock).Text(FText::FromString(InArgs._Message))
			]
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)
			[
				SNew(SUniformGridPanel)
				.SlotPadding(FMargin(3.0f))
				+ SUniformGridPanel::Slot(0, 0).HAlign(HAlign_Fill)
				[
					SNew(SButton)
					.HAlign(HAlign_Center)
					.Text(FText::FromString(InArgs._ConfirmText))
					.OnClicked_Lambda([this]() { return HandleAnswer(OnConfirm); })
				]
				+ SUniformGridPanel::Slot(1, 0).HAlign(HAlign_Fill)
				[
					SNew(SButton)
					.HAlign(HAlign_Center)
					.Text(FText::FromString(InArgs._CancelText))
					.OnClicked_Lambda([this]() { return HandleAnswer(OnCancel); })
				]
			]
		]
	];
}

void Quill::ConfirmPopup::Show(const TSharedRef<SWidget>& Parent)
{
	FSlateApplication& Application = FSlateApplication::Get();
	// The menu opens at the cursor and takes focus. The empty widget path makes Slate look up the
	// path from Parent itself. SharedThis requires that the popup is already held by a shared
	// reference.
	Menu = Application.PushMenu(Parent, FWidgetPath(), SharedThis(this), Application.GetCursorPos(), FPopupTransitionEffect(FPopupTransitionEffect::TopMenu),
		true, FVector2D::ZeroVector, TOptional<EPopupMethod>(), true);
}

FReply Quill::ConfirmPopup::HandleAnswer(const FSimpleDelegate& Action)
{
	Action.ExecuteIfBound();
	// The action runs before the menu closes, and an unbound one still closes it. The pin fails if
	// the menu is already gone by then.
	if (const TSharedPtr<IMenu> OpenMenu = Menu.Pin())
	{
		OpenMenu->Dismiss();
	}
	return FReply::Handled();
}
