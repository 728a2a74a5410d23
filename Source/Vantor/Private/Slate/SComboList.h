// SComboList: a combo button over a single-selection list of strings. A pick closes the menu and
// is reported twice: as the picked string, then as the picked row's position in the option list.
// The face shows the option at SelectedIndex when that is set, else ButtonText, else the list's
// selection. The options are read again each time the menu opens, and by RefreshOptions.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Views/SListView.h"

class STextBlock;
class SVerticalBox;

class VANTOR_API SComboList : public SComboButton
{
public:
	DECLARE_DELEGATE_OneParam(FOnItemChosen, const FString&);
	DECLARE_DELEGATE_OneParam(FOnItemChosenIndex, int32);

	SLATE_BEGIN_ARGS(SComboList) {}
	SLATE_ATTRIBUTE(int32, SelectedIndex)
	SLATE_ATTRIBUTE(FString, ButtonText)
	SLATE_ATTRIBUTE(TArray<FString>, Options)
	SLATE_EVENT(FOnItemChosen, OnItemChosen)
	SLATE_EVENT(FOnItemChosenIndex, OnItemChosenIndex)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// Fills the list anew from Options, also while the menu is closed.
	void RefreshOptions();
	FText GetButtonText() const;

private:
	TSharedRef<ITableRow> OnGenerateRow(TSharedPtr<FString> Item, const TSharedRef<STableViewBase>& OwnerTable);
	void OnSelectionChanged(TSharedPtr<FString> Item, ESelectInfo::Type SelectInfo);

	FOnItemChosen OnItemChosen;
	FOnItemChosenIndex OnItemChosenIndex;
	TArray<TSharedPtr<FString>> Items;
	TAttribute<TArray<FString>> Options;
	TAttribute<FString> ButtonText;
	TAttribute<int32> SelectedIndex;
	TSharedPtr<STextBlock> TextBlock;
	TSharedPtr<SVerticalBox> MenuContent;
	TSharedPtr<SListView<TSharedPtr<FString>>> ListView;
};
