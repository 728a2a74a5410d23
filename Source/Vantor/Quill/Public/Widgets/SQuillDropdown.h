// Quill::Dropdown: the kit's labelled pick-one-of-a-list, a row holding one Quill::DropdownList.
// The window supplies the options and the index shown and hears of a choice through its event;
// the closed button follows the window's index over the items of the menu's last rebuild.
#pragma once

#include "Widgets/SQuillRow.h"

namespace Quill
{
	class DropdownList;

	class VANTOR_API Dropdown : public Row
	{
	public:
		DECLARE_DELEGATE_OneParam(FOnSelectionChanged, int32);

		SLATE_BEGIN_ARGS(Dropdown) : _SelectedIndex(0) {}
		SLATE_ATTRIBUTE(bool, HighlightLastOption)
		SLATE_ARGUMENT(FString, Label)
		SLATE_ATTRIBUTE(FString, ToolTip)
		SLATE_ATTRIBUTE(FText, InvalidSelectionText)
		SLATE_ATTRIBUTE(int32, SelectedIndex)
		SLATE_ATTRIBUTE(TArray<FString>, Options)
		SLATE_EVENT(FOnSelectionChanged, OnSelectionChanged)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

		// The items of the menu's last rebuild; -1 before construction.
		int32 GetNumOptions() const;
		// Has the menu read the options again.
		void RefreshOptions();

	private:
		TSharedPtr<DropdownList> ListWidget;
		FOnSelectionChanged OnSelectionChanged;
		TAttribute<int32> SelectedIndex;
		TAttribute<TArray<FString>> Options;
		TAttribute<FString> ToolTip;
		TAttribute<FText> InvalidSelectionText;
		TAttribute<bool> IsEnabledAttribute;
		TAttribute<bool> HighlightLastOption;
	};
}
