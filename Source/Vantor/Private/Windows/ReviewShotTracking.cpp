// The review page's "Shot Tracking" section: the collaboration product's checkpoint the take
// under review is linked to, picked from the product's checkpoints or cleared; without the
// product, a warning for a take that holds shot-tracked scenes.
#include "Windows/ReviewToolsGUI.h"

#include "Converters/CoreTextConverters.h"
#include "VantorEditorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillHelpBox.h"
#include "Widgets/SQuillSection.h"

#include "Tessaly/API/HvApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"

namespace
{
	TArray<FVantorIdentifier> TrackedSelection() { return FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings(); }

	// The product's checkpoint at Index; false when its information cannot be read.
	bool ReadCheckpoint(int32 Index, Tessaly::ShotTrackingCheckpoint& Checkpoint)
	{
		Checkpoint = Tessaly::ShotTrackingCheckpoint();
		return Tessaly::API::HV_GetCheckpointInformationAtIndex(static_cast<uint32>(Index), &Checkpoint);
	}

	// The name is read up to its 256 bytes, terminated or not.
	FString CheckpointName(const Tessaly::ShotTrackingCheckpoint& Checkpoint)
	{
		return CoreTextFieldToFString(Checkpoint.SnapshotName);
	}

	// The checkpoints that can be read, in the drop-down's order after "None" (places from 1): each
	// goes to Visit with its place until Visit returns true. The place it stopped at, 0 if none.
	int32 VisitListedCheckpoints(TFunctionRef<bool(int32 Listed, Tessaly::ShotTrackingCheckpoint& Checkpoint)> Visit)
	{
		for (int32 Index = 0, Listed = 0; Index < Tessaly::API::HV_GetNumCheckpoints(); ++Index)
		{
			Tessaly::ShotTrackingCheckpoint Checkpoint;
			if (ReadCheckpoint(Index, Checkpoint) && Visit(++Listed, Checkpoint)) return Listed;
		}
		return 0;
	}

	TArray<FString> CheckpointOptions()
	{
		TArray<FString> Options = {TEXT("None")};
		VisitListedCheckpoints([&Options](int32, Tessaly::ShotTrackingCheckpoint& Checkpoint) {
			Options.Add(FString::Printf(TEXT("[%d] "), Checkpoint.CheckpointIdentifier) + CheckpointName(Checkpoint));
			return false;
		});
		return Options;
	}

	EVisibility SingleSelectionVisibility()
	{
		const TArray<FVantorIdentifier> Selected = TrackedSelection();
		return Selected.Num() == 1 && Selected[0].Identifier != 0 ? EVisibility::Visible : EVisibility::Hidden;
	}
}

TSharedRef<SWidget> FReviewToolsGUI::BuildShotTrackingSection()
{
	SAssignNew(CheckpointDropdown, Quill::Dropdown)
		.Label(TEXT("Checkpoint"))
		.ToolTip(TEXT("Specify the Checkpoint to use."))
		.Options_Lambda([]() { return CheckpointOptions(); })
		.SelectedIndex_Lambda([this]() {
			if (TrackedSelection().IsEmpty() || !ShotTrackingBuffer) return 0;
			return VisitListedCheckpoints([this](int32, Tessaly::ShotTrackingCheckpoint& Checkpoint) {
				return Checkpoint.CheckpointIdentifier == ShotTrackingBuffer->Checkpoint.CheckpointIdentifier;
			});
		})
		.OnSelectionChanged_Lambda([this](int32 Option) { SelectCheckpoint(Option); });

	return SNew(SWidgetSwitcher)
		.WidgetIndex_Lambda([this]() {
			const bool bScenes = ShotTrackingBuffer && ShotTrackingBuffer->Scenes.Count > 0;
			return Tessaly::API::MAIN_IsHalvardInstalled() || bScenes ? 0 : 1;
		})
		+ SWidgetSwitcher::Slot()[SNew(Quill::Section)
			.Title(TEXT("Shot Tracking"))
			.Collapsible(true)
			.Visibility_Lambda([]() { return SingleSelectionVisibility(); })
			+ Quill::Section::Slot()[SNew(SWidgetSwitcher)
				.WidgetIndex_Lambda([]() { return Tessaly::API::MAIN_IsHalvardInstalled() ? 0 : 1; })
				+ SWidgetSwitcher::Slot()[SNew(SVerticalBox) + SVerticalBox::Slot()[CheckpointDropdown.ToSharedRef()]]
				+ SWidgetSwitcher::Slot()[SNew(Quill::HelpBox)
					.MessageType(EHelpboxMessageType::Warning)
					.Message(TEXT("This recording includes one or more Scene(s)!\nThe Shot-Tracking feature is currently disabled. To enable it, please install the Halvard plugin into your project!"))]]]
		+ SWidgetSwitcher::Slot()[SNullWidget::NullWidget];
}

void FReviewToolsGUI::SelectCheckpoint(int32 Option)
{
	const TArray<FVantorIdentifier> Selected = TrackedSelection();
	if (Selected.IsEmpty() || Option < 0) return;
	const int32 Take = static_cast<int32>(Selected[0].Identifier);
	if (Option == 0)
	{
		Tessaly::API::REC_ClearShotTrackingCheckpoint(Take);
		RefreshShotTrackingData();
		return;
	}
	VisitListedCheckpoints([this, Take, Option](int32 Listed, Tessaly::ShotTrackingCheckpoint& Checkpoint) {
		if (Listed != Option) return false;
		if (Tessaly::API::REC_UpdateShotTrackingCheckpoint(Take, &Checkpoint)) RefreshShotTrackingData();
		else UE_LOG(VantorLog, Error, TEXT("Failed to update shot tracking Checkpoint for recording"));
		return true;
	});
}
