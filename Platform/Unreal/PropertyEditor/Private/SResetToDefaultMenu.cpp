/*
 * Shows a button while a value differs from its default, with a one-entry menu that runs the
 * caller's reset delegate.
 */
#include "SResetToDefaultMenu.h"

#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SComboButton.h"

void SResetToDefaultMenu::Construct(const FArguments& InArgs)
{
	DiffersFromDefault = InArgs._DiffersFromDefault;
	OnResetToDefault = InArgs._OnResetToDefault;
	OnGetResetToDefaultText = InArgs._OnGetResetToDefaultText;
	VisibilityWhenDefault = InArgs._VisibilityWhenDefault;
	// Polled, so the button follows the value. An unset DiffersFromDefault counts as false and
	// gives VisibilityWhenDefault.
	SetVisibility(TAttribute<EVisibility>::CreateLambda([this]() { return DiffersFromDefault.Get(false) ? EVisibility::Visible : VisibilityWhenDefault; }));
	ChildSlot
	[
		SNew(SComboButton)
		.HasDownArrow(false)
		.ContentPadding(FMargin(0.0f))
		.OnGetMenuContent_Lambda([this]() { return MakeMenu(); })
		.ButtonContent()[SNew(SImage).Image(FAppStyle::GetBrush(TEXT("PropertyWindow.DiffersFromDefault")))]
	];
}

TSharedRef<SWidget> SResetToDefaultMenu::MakeMenu()
{
	FMenuBuilder Menu(true, nullptr);
	// The label is asked for each time the menu opens, so the caller's text may depend on the
	// current value.
	const FText Label = OnGetResetToDefaultText.IsBound() ? OnGetResetToDefaultText.Execute() : FText::FromString(TEXT("Reset to Default"));
	Menu.AddMenuEntry(Label, FText::GetEmpty(), FSlateIcon(), FUIAction(FExecuteAction::CreateLambda([this]() { OnResetToDefault.ExecuteIfBound(); })));
	return Menu.MakeWidget();
}
