/*
 * Puts a label and a DropdownList into one row. The selection is owned by whoever supplies
 * SelectedIndex: the list reads it through this widget and reports a choice back through
 * OnSelectionChanged.
 */
#include "Widgets/SQuillDropdown.h"

#include "Widgets/SQuillDropdownList.h"

void Quill::Dropdown::Construct(const FArguments& InArgs)
{
	OnSelectionChanged = InArgs._OnSelectionChanged;
	SelectedIndex = InArgs._SelectedIndex;
	Options = InArgs._Options;
	ToolTip = InArgs._ToolTip;
	InvalidSelectionText = InArgs._InvalidSelectionText;
	IsEnabledAttribute = InArgs._IsEnabled;
	HighlightLastOption = InArgs._HighlightLastOption;

	Row::FArguments RowArguments;
	RowArguments.Label(InArgs._Label).ToolTip_Lambda([this]() { return ToolTip.Get(); });
	SHorizontalBox::FSlot::FSlotArguments ListSlot = Row::FillSlot();

	DropdownList::FArguments ListArguments;
	// Binding a lambda makes the list's SelectedIndex count as set, so its caption always follows
	// this index and not the list view's own selection. A choice shows only once the owner's index
	// has changed.
	ListArguments.SelectedIndex_Lambda([this]() { return SelectedIndex.Get(); })
		.Options_Lambda([this]() { return Options.Get(); })
		.IsEnabled_Lambda([this]() { return IsEnabledAttribute.Get(); })
		// Read once: the text shown for an invalid index is the one the window gave at construction.
		.InvalidSelectionText(InvalidSelectionText.Get())
		.HighlightLastOption(HighlightLastOption)
		.OnIndexSelected_Lambda([this](int32 Index) { OnSelectionChanged.ExecuteIfBound(Index); });
	ListWidget = MakeTDecl<DropdownList>("DropdownList") <<= ListArguments;

	ListSlot[ListWidget.ToSharedRef()];
	Row::Construct(MoveTemp(RowArguments) + MoveTemp(ListSlot));
}

int32 Quill::Dropdown::GetNumOptions() const
{
	// Without a list the answer is -1, which keeps that case apart from a list with 0 items.
	return ListWidget ? ListWidget->GetNumItems() : -1;
}

void Quill::Dropdown::RefreshOptions()
{
	if (ListWidget) ListWidget->RefreshOptions();
}
