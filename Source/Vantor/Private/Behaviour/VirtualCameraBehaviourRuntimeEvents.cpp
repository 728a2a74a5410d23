/*
 * Answers events from the runtime, the core and the editor, turning each into calls on the
 * windows, the camera setups, the core API or Take Recorder. Many handlers only pass a call on.
 * Those with rules of their own ask before an opened sequence ends a review or clears the master
 * sequence, report finished exports to the core, and move the review to a newly selected
 * recording.
 */
#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CameraMode/VirtualCameraSetup.h"

#include "Converters/SettingsConverters.h"
#include "Framework/Docking/TabManager.h"
#include "Framework/Commands/UICommandList.h"
#include "LevelSequence.h"
#include "LevelViewportActions.h"
#include "SLevelViewport.h"
#include "Vantor/VantorCommands.h"
#include "LevelSequenceFactory/LevelSequenceFactoryForExport.h"
#include "Misc/MessageDialog.h"
#include "TakeRecorderIntegrator.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "Widgets/Docking/SDockTab.h"

#include "Tessaly/API/HvApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/String.h"

void FVirtualCameraBehaviour::HandleAssetOpenedInEditor(UObject* Asset, IAssetEditorInstance*)
{
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	// Only level sequences matter, and in a multi-user session no question is asked.
	if (!Cast<ULevelSequence>(Asset) || Runtime->MultiUser.IsRunningMultiUser()) return;
	const bool bInReview = UVantorFunctions::IsUIInReviewMode();
	const bool bHasMaster = UVantorFunctions::GetMasterSequence() != nullptr;
	if (!bInReview && !bHasMaster) return;
	// Playback opens sequences itself; those must not raise the question.
	if (Runtime->Playback.IsOpeningAssetEditor()) return;
	if (UVantorFunctions::GetHUDSettings().bSyncWithTakeRecorder) return;
	// In review the question is asked only when the displayed recording has a master sequence.
	// Without a review, the master sequence checked above is enough.
	if (bInReview && !UVantorFunctions::GetRecordingMasterSequence(UVantorFunctions::GetCurrentDisplayedRecording())) return;
	const FText Question = bInReview
		? FText::FromString(TEXT("A recording is currently being reviewed, would you like to open this LevelSequence and exit review mode?"))
		: FText::FromString(TEXT("A master sequence is currently open, would you like to open this LevelSequence and clear the master sequence?"));
	if (FMessageDialog::Open(EAppMsgType::YesNo, Question) != EAppReturnType::Yes) return;
	// A yes clears both, whichever of the two the question named: a review can run with a master
	// sequence set.
	UVCamFunctions::SetReviewMode(false);
	UVCamFunctions::SetMasterSequence(nullptr);
}

void FVirtualCameraBehaviour::HandleCustomPropertyModified(const Tessaly::CustomFbxProperty& Property)
{
	// Rating is matched by exact case; a change to any other property leaves the window alone.
	if (CustomFbxPropertyToFCustomFbxProperty(Property).Name.Equals(TEXT("Rating"), ESearchCase::CaseSensitive)) OperatorWindow.ReloadRating();
}

void FVirtualCameraBehaviour::HandleCreateLevelSequenceForExport(uint32 RecordingId, FString AssetName, FString PackagePath)
{
	// Only a sequence saved to disk is a finished export for the collaboration product.
	UObject* Asset = ULevelSequenceFactoryForExport::CreateLevelSequenceForExport(RecordingId, AssetName, PackagePath);
	if (!Asset) return;
	const int32_t Recording = static_cast<int32_t>(RecordingId);
	// The core hands the package's path on to the collaboration product unchanged.
	const String PackageName = FStringToCoreString(Asset->GetPackage()->GetPathName());
	// The string's address travels as an integer. PackageName is a local, so the address is valid
	// only until this function returns.
	Tessaly::API::HV_BroadcastFinishLevelSequenceExport(&Recording, reinterpret_cast<uint64_t>(&PackageName));
}

void FVirtualCameraBehaviour::HandleSelectRecordings(TArray<FVantorIdentifier> Recordings)
{
	// A true result has to mean at least one recording, since the first element is read without a
	// check.
	if (!FVantorRuntimeBehaviour::GetInstance()->ReviewTools.NotifySelectionChange(Recordings, true)) return;
	const FVantorIdentifier Selected = Recordings[0];
	// Choosing the recording already in review does not restart playback; the delegate at the end
	// fires in both cases.
	if (static_cast<int32>(Selected.Identifier) != static_cast<int32>(Tessaly::API::REV_GetReviewRecordingID()))
	{
		Tessaly::API::REV_SetReviewRecordingID(static_cast<int32>(Selected.Identifier));
		RefreshReviewSelection(true);
	}
	FVantorRuntimeDelegates::OnSelectClipToReview.Broadcast();
}

void FVirtualCameraBehaviour::RefreshReviewSelection(bool bResetPlayback)
{
	OperatorWindow.RefreshDropdowns();
	OperatorWindow.RefreshShotTrackingData();
	// With false only the windows are refreshed and playback keeps its position.
	if (!bResetPlayback) return;
	UVCamFunctions::Stop();
	UVCamFunctions::GoToStart();
}

void FVirtualCameraBehaviour::HandleSyncManagerDropdownRefresh()
{
	SyncManagerSection.RefreshDropdowns();
}

void FVirtualCameraBehaviour::HandleSetReviewMode(bool bReviewMode)
{
	UVCamFunctions::SetReviewMode(bReviewMode);
}

void FVirtualCameraBehaviour::HandleStopAdditiveRecording(const TArray<FVantorIdentifier>& Recordings, bool bShowLevelPrompt)
{
	UVCamFunctions::SelectRecording(Recordings, bShowLevelPrompt);
}

void FVirtualCameraBehaviour::HandleApplyVirtualCameraLensDistortion(const FLensProfileSettings& Lens)
{
	// Outside virtual-camera mode there is no material to write into.
	if (UMaterialInstanceDynamic* Material = FVirtualCameraSetup::Get().GetVirtualCameraMaterial())
	{
		FVantorRuntimeBehaviour::GetInstance()->ApplyLensPostProcessParametersForMaterial(Lens, Material);
	}
}

void FVirtualCameraBehaviour::HandleSetupSDIFeed(bool bSkipMediaBundle)
{
	FSimulcamSetup::Get().SetupSDIFeed(bSkipMediaBundle);
}

void FVirtualCameraBehaviour::HandleExitFrameRatePresetWindow()
{
	const TSharedRef<FGlobalTabmanager> Tabs = FGlobalTabmanager::Get();
	// TryInvokeTab would open a closed tab, so the window is first looked up among the live ones
	// and left alone when absent.
	if (!Tabs->FindExistingLiveTab(FTabId(VantorFrameRatePresetsTabId))) return;
	if (const TSharedPtr<SDockTab> Tab = Tabs->TryInvokeTab(FTabId(VantorFrameRatePresetsTabId))) Tab->RequestCloseTab();
}

void FVirtualCameraBehaviour::HandleSetViewportToDefaultViewportType(SLevelViewport* Viewport)
{
	// Run through this viewport's own command list, so the action applies to the given viewport;
	// an action that is not mapped there or cannot run is skipped.
	Viewport->GetCommandList()->TryExecuteAction(FLevelViewportCommands::Get().SetDefaultViewportType.ToSharedRef());
}

void FVirtualCameraBehaviour::HandleSetViewportToVantorViewportType(SLevelViewport* Viewport)
{
	Viewport->GetCommandList()->TryExecuteAction(FVantorCommands::Get().ToggleCinematicViewportCommand.ToSharedRef());
}

void FVirtualCameraBehaviour::HandleAdditiveRecordingSettingsChanged()
{
	UVantorFunctions::SetAdditiveRecordingMode(Tessaly::API::MAIN_GetAdditiveRecordingInPreview());
}

void FVirtualCameraBehaviour::HandleTriggerTakeRecorder()
{
	GetInstance();
	// The integrator is used through its class default object, so this handler, the next one and
	// Tick reach the same instance.
	GetMutableDefault<UTakeRecorderIntegrator>()->TriggerRecStateChanged();
}

void FVirtualCameraBehaviour::HandleTakeRecorderTriggered()
{
	GetMutableDefault<UTakeRecorderIntegrator>()->TriggerRecStateChanged();
}
