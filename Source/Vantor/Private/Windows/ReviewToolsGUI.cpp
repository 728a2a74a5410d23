#include "Windows/ReviewToolsGUI.h"

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillHelpBox.h"
#include "Widgets/SQuillSection.h"

namespace
{
	// A review section by its title; its rows come with the review panel.
	TSharedRef<SWidget> MakeReviewSection(const TCHAR* Title) { return SNew(Quill::Section).Title(Title); }
}

TSharedRef<SWidget> FReviewToolsGUI::Construct()
{
	return SNew(Quill::Section).Title(TEXT("Select Review Clip"))
		+ Quill::Section::Slot()[SNew(Quill::HelpBox)
			.MessageType(EHelpboxMessageType::Info)
			.Message(TEXT("Vantor is busy taking a recording"))
			.IsShown_Lambda([]() { return UVantorFunctions::IsRecording(); })];
}

TSharedRef<SWidget> FReviewToolsGUI::BuildShotTrackingSection() { return MakeReviewSection(TEXT("Shot Tracking")); }
TSharedRef<SWidget> FReviewToolsGUI::BuildCustomPropertiesSection() { return MakeReviewSection(TEXT("Custom Properties")); }
TSharedRef<SWidget> FReviewToolsGUI::BuildSmoothingSection() { return MakeReviewSection(TEXT("Smoothing")); }

int32 FReviewToolsGUI::GetNumSelectedRecordings() const
{
	return FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings().Num();
}

void FReviewToolsGUI::RefreshDropdowns()
{
	for (const TSharedPtr<Quill::Dropdown>& Dropdown : {ReviewCameraDropdown, ReviewFormatDropdown, ReviewLensDropdown})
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
