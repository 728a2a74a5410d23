#include "Windows/VantorReviewPanelWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/EditableTextBox.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// "<name>_v<version>" of a take, as the take list shows it.
	FString TakeTitle(FVantorIdentifier Take)
	{
		FRecordingSettings Settings;
		if (!UVantorFunctions::GetRecordingConfiguration(Take, Settings)) return FString();
		return Settings.RecordingName + TEXT("_v") + FString::FromInt(Settings.Version);
	}

	// The project's takes whose title holds the search text, one button each; its rows are made
	// again, before the list is laid out, whenever the takes or the search text changed.
	class STakeList : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(STakeList) {}
		SLATE_ATTRIBUTE(FText, SearchText)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			SearchText = InArgs._SearchText;
			ChildSlot[SAssignNew(Rows, SVerticalBox)];
			// Read as the list is laid out, so new rows are measured in the same frame.
			SetVisibility(TAttribute<EVisibility>::CreateSP(this, &STakeList::RefreshRows));
		}

	private:
		EVisibility RefreshRows()
		{
			const FString Search = SearchText.Get().ToString();
			const int32 Takes = UVantorFunctions::GetNumRecordings();
			if (Takes == ListedTakes && Search.Equals(ListedSearch, ESearchCase::CaseSensitive)) return EVisibility::Visible;
			ListedTakes = Takes;
			ListedSearch = Search;
			Rows->ClearChildren();
			for (int32 Index = 0; Index < Takes; ++Index)
			{
				const FVantorIdentifier Take = UVantorFunctions::GetRecordingIDFromIndex(Index);
				const FString Title = TakeTitle(Take);
				if (!Search.IsEmpty() && !Title.Contains(Search)) continue;
				Rows->AddSlot().AutoHeight().Padding(2.0f)[SNew(SButton)
					.Text(FText::FromString(Title))
					.OnClicked_Lambda([Take]() {
						UVCamFunctions::SelectRecording({Take}, false);
						return FReply::Handled();
					})];
			}
			return EVisibility::Visible;
		}

	private:
		TAttribute<FText> SearchText;
		TSharedPtr<SVerticalBox> Rows;
		FString ListedSearch;
		int32 ListedTakes = -1;
	};
}

void UVantorReviewPanelWidget::NativeOnInitialized()
{
	SearchField = WidgetTree->ConstructWidget<UEditableTextBox>(UEditableTextBox::StaticClass(), TEXT("SearchField"));
	WidgetTree->RootWidget = SearchField;
}

TSharedRef<SWidget> UVantorReviewPanelWidget::RebuildWidget()
{
	UEditableTextBox* Search = SearchField;
	return SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().Padding(2.0f)[Super::RebuildWidget()]
		+ SVerticalBox::Slot().AutoHeight()[SNew(STakeList).SearchText_Lambda([Search]() { return Search ? Search->GetText() : FText::GetEmpty(); })];
}

void UVantorReviewPanelWidget::SetRecordingID(int32 RecordingID)
{
	if (RecordingID != 0) UVCamFunctions::SelectRecording({FVantorIdentifier{static_cast<uint32>(RecordingID)}}, false);
}

void UVantorReviewPanelWidget::ReloadRating()
{
	++RatingReloads;
}
