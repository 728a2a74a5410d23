/*
 * Switches the editor between virtual-camera and Simulcam mode and builds or tears down the setup
 * that belongs to each. SetApplicationMode is the centre: it stores the mode, tells the core, and
 * rebuilds the setups through HandleEnterCameraMode when viewports are active. A metadata track
 * borrows the modes: its start saves the application mode, exposure mode and output colour space
 * in members, and its end puts them back through the same calls. ApplicationMode has to be stored
 * before HandleEnterCameraMode runs, since that method reads it to choose what to build.
 */
#include "Behaviour/VirtualCameraBehaviour.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CameraMode/VirtualCameraSetup.h"
#include "Framework/Docking/TabManager.h"
#include "Misc/MessageDialog.h"
#include "Vantor/VantorModule.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Docking/SDockTab.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"

#define LOCTEXT_NAMESPACE "FVirtualCameraBehaviour"

namespace
{
	bool IsLiveLinkTrackerConnected()
	{
		return UVantorFunctions::GetTrackingMode() == EUTrackingMode::LiveLink && UVantorFunctions::GetTrackerConnectionState() == EUTrackerConnectionState::Connected;
	}

	// Simulcam follows the real camera: no scaling, offsets or joystick speed of its own.
	void ResetCameraForSimulcam()
	{
		// A connected Live Link tracker keeps its zero; in every other tracking state the camera
		// and its zero are reset.
		if (!IsLiveLinkTrackerConnected())
		{
			UVantorFunctions::ResetCameraToZero();
			UVantorFunctions::SetZeroToZero();
		}
		FScalingSettings Scaling = UVantorFunctions::GetScalingSettings();
		Scaling.Scaling = FVector(1.0, 1.0, 1.0);
		UVantorFunctions::SetScalingSettings(Scaling);
		// Reading the settings back makes the second write carry whatever the first one left in
		// them, and changes only the space.
		Scaling = UVantorFunctions::GetScalingSettings();
		Scaling.Space = EUSpace::LocalUpAligned;
		UVantorFunctions::SetScalingSettings(Scaling);
		UVantorFunctions::SetJoystickInputSpeed(1.0f);
		UVantorFunctions::SetRotationOffset(FRotator::ZeroRotator, EUSpace::Global);
		UVantorFunctions::SetRotationOffset(FRotator::ZeroRotator, EUSpace::Local);
	}

	bool AskToEnableSimulcam()
	{
		const FText Question = FText::Format(FText::FromString(TEXT("{0}\n\n{1}")),
			LOCTEXT("EnableSimulcamFirstTime",
				"To enable Simulcam mode for the first time, Vantor will automatically set up Composure. Vantor depends on the Composure plug-in for the "
				"Simulcam functionality. This requires an Unreal Engine restart and is only required for first-time use."),
			LOCTEXT("EnableSimulcamRestart", "Do you want to enable Simulcam mode and restart Unreal Engine now?"));
		// Closing the dialog without choosing OK counts as a refusal.
		return FMessageDialog::Open(EAppMsgType::OkCancel, Question) == EAppReturnType::Ok;
	}

	// Composure is rebuilt for the camera and colour space a metadata track brought or took.
	void RebuildSimulcamForNewCamera()
	{
		FSimulcamSetup& Simulcam = FSimulcamSetup::Get();
		if (UVantorFunctions::GetApplicationMode() != EUApplicationMode::Simulcam || !Simulcam.IsSimulcamSetUp()) return;
		Simulcam.Teardown();
		Simulcam.Setup();
	}
}

void FVirtualCameraBehaviour::SetApplicationMode(EUApplicationMode NewMode)
{
	// This check also ends the recursion with HandleEnterCameraMode. Choosing Simulcam in PIE with
	// active viewports stores Simulcam, enters, and is sent back here with VirtualCamera; that
	// call stores VirtualCamera and enters again, and the third call finds the mode equal and
	// returns.
	if (NewMode == ApplicationMode) return;
	FSimulcamSetup& Simulcam = FSimulcamSetup::Get();
	if (NewMode == EUApplicationMode::Simulcam && Simulcam.IsAlphaChannelSettingMissing())
	{
		// The core keeps the mode over the restart; this behaviour does not live to see it.
		if (AskToEnableSimulcam())
		{
			Simulcam.EnableAlphaChannelSetting();
			Tessaly::API::MAIN_SetApplicationMode(static_cast<uint8>(EUApplicationMode::Simulcam));
			Simulcam.RestartEditor();
		}
		// ApplicationMode is untouched on this path, whatever the answer, so a refusal leaves the
		// running mode as it was.
		ApplyOutputColorSpaceToViewports();
		return;
	}
	ApplicationMode = NewMode;
	Tessaly::API::MAIN_SetApplicationMode(static_cast<uint8>(NewMode));
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	// With no active viewports no setup is built here; the camera reset and the sync steps below
	// still run.
	if (Runtime->HasActiveViewports())
	{
		HandleEnterCameraMode();
		FVantorModule::OnVantorHUDConfigurationChanged.Broadcast();
	}
	// Entering the camera mode may have switched back to virtual-camera mode.
	if (ApplicationMode != EUApplicationMode::VirtualCamera)
	{
		ResetCameraForSimulcam();
		Runtime->SyncManager.Init();
	}
	else
	{
		Runtime->SyncManager.CancelAllScanningAndReset();
		Runtime->SyncManager.RemoveCurrentMediaProfile();
	}
	ApplyOutputColorSpaceToViewports();
}

void FVirtualCameraBehaviour::HandleEnterCameraMode()
{
	if (FVantorRuntimeBehaviour::GetInstance()->IsInPIE()) SetApplicationMode(EUApplicationMode::VirtualCamera);
	FVirtualCameraSetup& VirtualCamera = FVirtualCameraSetup::Get();
	FSimulcamSetup& Simulcam = FSimulcamSetup::Get();
	// Both go down before one goes up, whichever was active, so calling this again in the same
	// mode is a full rebuild.
	VirtualCamera.Teardown();
	Simulcam.Teardown();
	if (ApplicationMode == EUApplicationMode::Simulcam) Simulcam.Setup();
	else if (ApplicationMode == EUApplicationMode::VirtualCamera) VirtualCamera.Setup();
}

// ApplicationMode is kept, so outside PIE the next HandleEnterCameraMode builds the same mode
// again.
void FVirtualCameraBehaviour::HandleExitCameraMode()
{
	FVirtualCameraSetup::Get().Teardown();
	FSimulcamSetup::Get().Teardown();
	// Invoking brings the tab up when it was closed, so it can be closed either way.
	if (const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorSimulcamTabId))) Tab->RequestCloseTab();
}

void FVirtualCameraBehaviour::HandleMetadataTrackInitialized(
	FCameraProfileSettings Camera, FString /*ExportSequencePath*/, EUApplicationMode Mode, EUExposureMode Exposure, FColorProfileSettings ColorSpace)
{
	// The track's take replaces the viewport's picture: no master sequence, no review.
	if (UVantorFunctions::GetHUDSettings().bOverrideVantorViewport)
	{
		const Tessaly::MasterSequenceSettings NoMasterSequence;
		Tessaly::API::REC_SetMasterSequenceSequenceSettings(&NoMasterSequence);
		UVCamFunctions::SetReviewMode(false);
	}
	FSimulcamSetup::Get().UpdateColorConversionFromMetadata(Camera);
	// Saved before the calls below overwrite them; HandleMetadataTrackDestroyed reads them back.
	SavedApplicationMode = UVantorFunctions::GetApplicationMode();
	SavedExposureMode = UVantorFunctions::GetExposureMode();
	FColorProfileSettings Output;
	UVantorFunctions::GetOutputColorSpace(Output);
	SavedOutputColorSpace = Output.ColorSpaceName;
	bMetadataTrackHoldsModes = true;
	SetApplicationMode(Mode);
	UVantorFunctions::SetExposureMode(Exposure);
	UVantorFunctions::SetOutputColorSpace(ColorSpace);
	ApplyOutputColorSpaceToViewports();
	// SetApplicationMode builds Simulcam before the track's colour space is set, and builds
	// nothing when the mode was already Simulcam, so a standing setup is rebuilt here with the
	// final values.
	RebuildSimulcamForNewCamera();
}

void FVirtualCameraBehaviour::HandleMetadataTrackDestroyed()
{
	// An export makes and ends metadata tracks of its own.
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	if (Runtime->Export.GetExportingStatus().bIsExporting) return;
	// A track that never started, its camera unresolved, saved nothing to give back.
	if (!bMetadataTrackHoldsModes) return;
	// Cleared so that a second destroy event cannot restore the same values twice.
	bMetadataTrackHoldsModes = false;
	if (AVantorVirtualCameraActor* Camera = Runtime->GetVantorCameraActorReference().Get()) Camera->RemoveCameraLensSettings(false);
	UVantorFunctions::SetEquippedLens(UVantorFunctions::GetEquippedLens());
	SetApplicationMode(SavedApplicationMode);
	UVantorFunctions::SetExposureMode(SavedExposureMode);
	FColorProfileSettings Output;
	// Only the name was saved, so the other fields of Output hold their defaults here.
	Output.ColorSpaceName = SavedOutputColorSpace;
	UVantorFunctions::SetOutputColorSpace(Output);
	ApplyOutputColorSpaceToViewports();
	RebuildSimulcamForNewCamera();
}

#undef LOCTEXT_NAMESPACE
