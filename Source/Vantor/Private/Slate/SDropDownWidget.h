// SDropDownWidget: a combo box over a list of strings for a details row or a window. A pick is
// reported as the position of the first option whose text equals it (ignoring case; none when
// no option does), then as the picked text. The face shows only what SelectedText reports, and
// the options are read again each time the list is about to open. Escape stops here.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SComboBox.h"
#include "Widgets/SCompoundWidget.h"

class VANTOR_API SDropDownWidget : public SCompoundWidget
{
public:
	DECLARE_DELEGATE_OneParam(FOnItemChosen, FString);
	DECLARE_DELEGATE_OneParam(FOnItemChosenIndex, int32);

	SLATE_BEGIN_ARGS(SDropDownWidget) {}
	SLATE_ATTRIBUTE(FString, SelectedText)
	SLATE_ATTRIBUTE(TArray<FString>, Options)
	SLATE_EVENT(FOnItemChosen, OnItemChosen)
	SLATE_EVENT(FOnItemChosenIndex, OnItemChosenIndex)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// Fills the list anew from Options.
	void RefreshOptions();

	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

private:
	TSharedRef<SWidget> OnGenerateWidget(TSharedPtr<FString> Item) const;
	void OnSelectionChanged(TSharedPtr<FString> Item, ESelectInfo::Type SelectInfo);
	void FillItems();

	FOnItemChosen OnItemChosen;
	FOnItemChosenIndex OnItemChosenIndex;
	TSharedPtr<SComboBox<TSharedPtr<FString>>> ComboBox;
	TArray<TSharedPtr<FString>> Items;
	TAttribute<FString> SelectedText;
	TAttribute<TArray<FString>> Options;
};
