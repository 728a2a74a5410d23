#include "Windows/VantorReviewPanelWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/EditableTextBox.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "Widgets/SBoxPanel.h"
#include "Windows/STakeList.h"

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
