// Quill::DropdownList: the combo button inside every Quill::Dropdown. Closed it shows the option
// the owner's index points at; open it lists the options, and a pick closes it and reports the
// picked entry's own text and position. It keeps no choice of its own.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Views/SListView.h"

class STextBlock;
class SVerticalBox;

namespace Quill
{
	class VANTOR_API DropdownList : public SComboButton
	{
	public:
		DECLARE_DELEGATE_OneParam(FOnOptionSelected, const FString&);
		DECLARE_DELEGATE_OneParam(FOnIndexSelected, int32);

		SLATE_BEGIN_ARGS(DropdownList) {}
		SLATE_ATTRIBUTE(bool, HighlightLastOption)
		SLATE_ATTRIBUTE(int32, SelectedIndex)
		SLATE_ATTRIBUTE(FString, SelectedText)
		SLATE_ATTRIBUTE(FText, InvalidSelectionText)
		SLATE_ATTRIBUTE(TArray<FString>, Options)
		SLATE_EVENT(FOnOptionSelected, OnOptionSelected)
		SLATE_EVENT(FOnIndexSelected, OnIndexSelected)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

		// Rebuilds the items from the options and has the open menu show them.
		void RefreshOptions();
		// The items of the last rebuild.
		int32 GetNumItems() const { return Items.Num(); }

	private:
		FText GetDisplayText() const;
		TSharedRef<ITableRow> OnGenerateRow(TSharedPtr<FString> Item, const TSharedRef<STableViewBase>& OwnerTable);
		void OnSelectionChanged(TSharedPtr<FString> Item, ESelectInfo::Type SelectInfo);
		FText GetInvalidText() const;

		FOnOptionSelected OnOptionSelected;
		FOnIndexSelected OnIndexSelected;
		TArray<TSharedPtr<FString>> Items;
		TAttribute<TArray<FString>> Options;
		TAttribute<FString> SelectedText;
		TAttribute<FText> InvalidSelectionText;
		TAttribute<int32> SelectedIndex;
		TSharedPtr<STextBlock> ButtonText;
		TSharedPtr<SVerticalBox> MenuBox;
		TSharedPtr<SListView<TSharedPtr<FString>>> ListView;
		TAttribute<bool> HighlightLastOption;
	};
}
