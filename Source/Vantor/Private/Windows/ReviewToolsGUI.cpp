#include "Windows/ReviewToolsGUI.h"

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "Widgets/SQuillDropdown.h"

void FReviewToolsGUI::RefreshDropdowns()
{
	for (const TSharedPtr<Quill::Dropdown>& Dropdown : {CameraDropdown, FormatDropdown, LensDropdown})
	{
		if (Dropdown) Dropdown->RefreshOptions();
	}
}

void FReviewToolsGUI::RefreshShotTrackingData()
{
	if (CheckpointDropdown) CheckpointDropdown->RefreshOptions();
}

void FReviewToolsGUI::ReloadRating()
{
	UObject* Widget = ReviewWidget.Get();
	if (!Widget) return;
	if (UFunction* Function = Widget->FindFunction(TEXT("ReloadRating"))) Widget->ProcessEvent(Function, nullptr);
}
