/*
 * A combo button that shows the current choice and opens a list of strings. RefreshOptions copies
 * Options into Items, the shared array behind both the list view and the caption, at construction
 * and again at each opening. A choice closes the menu and is then reported both as text and as an
 * index.
 */
#include "Widgets/SQuillDropdownList.h"

#include "Brushes/SlateColorBrush.h"
#include "Styling/AppStyle.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"

namespace
{
	const FLinearColor DropdownMenuColor(0.2f, 0.2f, 0.2f, 1.0f);
	const FSlateColorBrush DropdownMenuBrush(DropdownMenuColor);
}

void Quill::DropdownList::Construct(const FArguments& InArgs)
{
	Options = InArgs._Options;
	SelectedText = InArgs._SelectedText;
	InvalidSelectionText = InArgs._InvalidSelectionText;
	SelectedIndex = InArgs._SelectedIndex;
	OnOptionSelected = InArgs._OnOptionSelected;
	OnIndexSelected = InArgs._OnIndexSelected;
	HighlightLastOption = InArgs._HighlightLastOption;

	SAssignNew(ButtonText, STextBlock).Text_Lambda([this]() { return GetDisplayText(); });
	// The list view keeps a pointer to Items, so the array is changed in place and never replaced
	// by another.
	SAssignNew(ListView, SListView<TSharedPtr<FString>>)
		.ListItemsSource(&Items)
		.SelectionMode(ESelectionMode::Single)
		.OnGenerateRow(this, &DropdownList::OnGenerateRow)
		.OnSelectionChanged(this, &DropdownList::OnSelectionChanged);
	// The list takes the height it needs up to 256 units and scrolls beyond that.
	SAssignNew(MenuBox, SVerticalBox)
		+ SVerticalBox::Slot().Padding(0.0f).AutoHeight().MaxHeight(256.0f)[
			SNew(SBorder).BorderImage(&DropdownMenuBrush).BorderBackgroundColor(DropdownMenuColor)[ListView.ToSharedRef()]];

	SComboButton::Construct(SComboButton::FArguments()
		.ButtonContent()[ButtonText.ToSharedRef()]
		.MenuContent()[MenuBox.ToSharedRef()]
		.ContentPadding(FMargin(1.0f))
		.ButtonColorAndOpacity(FSlateColor(DropdownMenuColor))
		.ForegroundColor(FSlateColor(FLinearColor::White))
		.OnComboBoxOpened(this, &DropdownList::RefreshOptions));
	SetMenuContentWidgetToFocus(ListView);
	// Filled already now, because the caption looks up its text in Items before the menu is first
	// opened.
	RefreshOptions();
}

void Quill::DropdownList::RefreshOptions()
{
	Items.Empty();
	if (Options.IsSet())
	{
		// Each refresh makes new string objects, so an item pointer kept from before no longer
		// matches anything in Items.
		for (const FString& Option : Options.Get()) Items.Add(MakeShared<FString>(Option));
	}
	ListView->RequestListRefresh();
}

FText Quill::DropdownList::GetInvalidText() const
{
	return InvalidSelectionText.IsSet() ? InvalidSelectionText.Get() : FText::GetEmpty();
}

FText Quill::DropdownList::GetDisplayText() const
{
	// An index wins over a given text, and the text wins over the list's own selection. With three
	// options, indices 0 to 2 show an option, while -1 or 3 shows the invalid text.
	if (SelectedIndex.IsSet())
	{
		const int32 Index = SelectedIndex.Get();
		return Items.IsValidIndex(Index) ? FText::FromString(*Items[Index]) : GetInvalidText();
	}
	if (SelectedText.IsSet()) return FText::FromString(SelectedText.Get());
	const TArray<TSharedPtr<FString>> Selected = ListView->GetSelectedItems();
	return Selected.IsEmpty() ? GetInvalidText() : FText::FromString(*Selected[0]);
}

TSharedRef<ITableRow> Quill::DropdownList::OnGenerateRow(TSharedPtr<FString> Item, const TSharedRef<STableViewBase>& OwnerTable)
{
	TSharedRef<STextBlock> Text = SNew(STextBlock).Text(FText::FromString(*Item));
	// Compares pointers and not strings, so an earlier option with the same text as the last is
	// not highlighted.
	if (!Items.IsEmpty() && Items.Last() == Item && HighlightLastOption.Get())
	{
		Text->SetFont(FAppStyle::Get().GetFontStyle(TEXT("NormalFontBoldItalic")));
	}
	return SNew(STableRow<TSharedPtr<FString>>, OwnerTable)[Text];
}

void Quill::DropdownList::OnSelectionChanged(TSharedPtr<FString> Item, ESelectInfo::Type /*SelectInfo*/)
{
	// A null item means the selection was cleared, which is not reported. The kind of selection is
	// ignored, so keyboard moves and selections made in code report like a click.
	if (Item.IsValid())
	{
		SetIsOpen(false, true, 0);
		OnOptionSelected.ExecuteIfBound(*Item);
		// By identity: equal strings at different places are different choices.
		OnIndexSelected.ExecuteIfBound(Items.IndexOfByKey(Item));
	}
	ListView->RequestListRefresh();
}
