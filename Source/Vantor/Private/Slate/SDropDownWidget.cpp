#include "Slate/SDropDownWidget.h"

#include "Widgets/Text/STextBlock.h"

void SDropDownWidget::Construct(const FArguments& InArgs)
{
	OnItemChosen = InArgs._OnItemChosen;
	OnItemChosenIndex = InArgs._OnItemChosenIndex;
	SelectedText = InArgs._SelectedText;
	Options = InArgs._Options;
	FillItems();

	ChildSlot
	[
		SAssignNew(ComboBox, SComboBox<TSharedPtr<FString>>)
		.OptionsSource(&Items)
		.OnSelectionChanged(this, &SDropDownWidget::OnSelectionChanged)
		.OnGenerateWidget(this, &SDropDownWidget::OnGenerateWidget)
		.OnComboBoxOpening(this, &SDropDownWidget::RefreshOptions)
		[
			SNew(STextBlock).Text_Lambda([this]() { return FText::FromString(SelectedText.Get()); })
		]
	];
}

void SDropDownWidget::FillItems()
{
	Items.Reset();
	for (const FString& Option : Options.Get()) Items.Add(MakeShared<FString>(Option));
}

void SDropDownWidget::RefreshOptions()
{
	// The last pick leaves with its item: dropped from the list's selection at the refresh, it
	// would close the list as it opens.
	if (ComboBox) ComboBox->ClearSelection();
	FillItems();
	// The open list would otherwise keep rows of the old items.
	if (ComboBox) ComboBox->RefreshOptions();
}

TSharedRef<SWidget> SDropDownWidget::OnGenerateWidget(TSharedPtr<FString> Item) const
{
	const FText Text = FText::FromString(Item ? *Item : FString(TEXT("None")));
	return SNew(STextBlock).Text(Text).ToolTipText(Text);
}

void SDropDownWidget::OnSelectionChanged(TSharedPtr<FString> Item, ESelectInfo::Type /*SelectInfo*/)
{
	if (!Item) return;
	const int32 Index = Items.IndexOfByPredicate([&Item](const TSharedPtr<FString>& Candidate) { return Candidate->Equals(*Item, ESearchCase::IgnoreCase); });
	if (Index != INDEX_NONE) OnItemChosenIndex.ExecuteIfBound(Index);
	OnItemChosen.ExecuteIfBound(*Item);
}

FReply SDropDownWidget::OnKeyDown(const FGeometry& /*MyGeometry*/, const FKeyEvent& InKeyEvent)
{
	return InKeyEvent.GetKey() == EKeys::Escape ? FReply::Handled() : FReply::Unhandled();
}
