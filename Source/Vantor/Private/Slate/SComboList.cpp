/*
 * Wraps a list view in a combo button's menu. RefreshOptions turns the option strings into shared
 * items, which the list view reads through a pointer to Items, and the button text is a bound
 * getter that looks into the same array. A row click comes back through OnSelectionChanged, which
 * closes the menu before it tells the listeners.
 */
#include "Slate/SComboList.h"

#include "Brushes/SlateColorBrush.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"

namespace
{
	const FLinearColor ComboListColor(0.2f, 0.2f, 0.2f, 1.0f);
	// One brush for every list's menu, alive while the module is loaded.
	const FSlateColorBrush ComboListMenuBrush(ComboListColor);
}

void SComboList::Construct(const FArguments& InArgs)
{
	OnItemChosen = InArgs._OnItemChosen;
	OnItemChosenIndex = InArgs._OnItemChosenIndex;
	Options = InArgs._Options;
	ButtonText = InArgs._ButtonText;
	SelectedIndex = InArgs._SelectedIndex;

	// Bound rather than set, so the face follows SelectedIndex and ButtonText without being told
	// of a change.
	SAssignNew(TextBlock, STextBlock).Text(this, &SComboList::GetButtonText);
	SAssignNew(ListView, SListView<TSharedPtr<FString>>)
		.ListItemsSource(&Items)
		.SelectionMode(ESelectionMode::Single)
		.OnGenerateRow(this, &SComboList::OnGenerateRow)
		.OnSelectionChanged(this, &SComboList::OnSelectionChanged);
	SAssignNew(MenuContent, SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().MaxHeight(256.0f).Padding(0.0f)
		[
			SNew(SBorder).BorderImage(&ComboListMenuBrush).BorderBackgroundColor(ComboListColor)[ListView.ToSharedRef()]
		];

	// The base builds the button from the finished widgets, so text, list and menu must exist
	// before this call.
	SComboButton::Construct(SComboButton::FArguments()
		.ButtonContent()[TextBlock.ToSharedRef()]
		.MenuContent()[MenuContent.ToSharedRef()]
		.OnComboBoxOpened(FOnComboBoxOpened::CreateSP(this, &SComboList::RefreshOptions))
		.ContentPadding(FMargin(1.0f))
		.ForegroundColor(FLinearColor::White)
		.ButtonColorAndOpacity(ComboListColor));
	SetMenuContentWidgetToFocus(ListView);
	// Filled at once, because the face looks up SelectedIndex in Items before the menu has ever
	// been opened.
	RefreshOptions();
}

void SComboList::RefreshOptions()
{
	Items.Reset();
	if (Options.IsSet())
	{
		// Each refresh makes new pointers, and the list tells rows apart by pointer, so an item
		// from before the refresh matches no new row even with the same text.
		for (const FString& Option : Options.Get()) Items.Add(MakeShared<FString>(Option));
	}
	ListView->RequestListRefresh();
}

FText SComboList::GetButtonText() const
{
	if (SelectedIndex.IsSet())
	{
		const int32 Index = SelectedIndex.Get();
		// An index outside the list, such as -1 or 3 with three options, shows an empty face and
		// does not fall back to ButtonText.
		return Items.IsValidIndex(Index) ? FText::FromString(*Items[Index]) : FText::GetEmpty();
	}
	if (ButtonText.IsSet()) return FText::FromString(ButtonText.Get());
	const TArray<TSharedPtr<FString>> Selected = ListView->GetSelectedItems();
	return Selected.IsEmpty() || !Selected[0] ? FText::GetEmpty() : FText::FromString(*Selected[0]);
}

TSharedRef<ITableRow> SComboList::OnGenerateRow(TSharedPtr<FString> Item, const TSharedRef<STableViewBase>& OwnerTable)
{
	return SNew(STableRow<TSharedPtr<FString>>, OwnerTable)[SNew(STextBlock).Text(FText::FromString(*Item))];
}

void SComboList::OnSelectionChanged(TSharedPtr<FString> Item, ESelectInfo::Type /*SelectInfo*/)
{
	// A cleared selection arrives as null and is not a pick.
	if (!Item) return;
	SetIsOpen(false);
	OnItemChosen.ExecuteIfBound(*Item);
	// The picked row itself: an earlier option of the same text is another row.
	OnItemChosenIndex.ExecuteIfBound(Items.IndexOfByKey(Item));
}
