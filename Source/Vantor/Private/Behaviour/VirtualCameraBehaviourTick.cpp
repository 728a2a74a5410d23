#include "Behaviour/VirtualCameraBehaviour.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Behaviour/CoreActionEvents.h"
#include "Core/CoreHelper.h"
#include "Editor.h"
#include "HAL/IConsoleManager.h"
#include "Modules/ModuleManager.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"
#include "TakeRecorderIntegrator.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/CtrlApi.h"
#include "Tessaly/API/RevApi.h"

namespace
{
	// Whether the lens (or camera) list holds the equipped entry, read as the list may change.
	template <typename NumType, typename IdByIndexType>
	bool ListHolds(const FVantorAssetIdentifier& Equipped, NumType GetNum, IdByIndexType GetIdByIndex)
	{
		for (int32 Index = 0; Index < GetNum(); ++Index)
		{
			const FVantorAssetIdentifier Entry = GetIdByIndex(Index);
			if (Entry.Identifier.Identifier == Equipped.Identifier.Identifier && Entry.AssetPath.EqualTo(Equipped.AssetPath)) return true;
		}
		return false;
	}

	// An equipped profile named by an asset the core does not hold falls back to the first entry.
	template <typename NumType, typename IdByIndexType, typename SetEquippedType>
	void EquipDefaultWhenMissing(const FVantorAssetIdentifier& Equipped, NumType GetNum, IdByIndexType GetIdByIndex, SetEquippedType SetEquipped, const TCHAR* Kind)
	{
		if (Equipped.AssetPath.IsEmpty() || Equipped.Identifier.Identifier != 0) return;
		if (ListHolds(Equipped, GetNum, GetIdByIndex)) return;
		UE_LOG(VantorLog, Warning, TEXT("%s Profile asset was not found at path: %s, Equipping the default %s now."), Kind, *Equipped.ToString(), *FString(Kind).ToLower());
		SetEquipped(GetIdByIndex(0));
	}

	// Looked up once per process: the variable is registered when Slate loads, or never.
	IConsoleVariable* SlateThrottlingVariable()
	{
		static IConsoleVariable* const Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("Slate.bAllowThrottling"));
		return Variable;
	}
}

TStatId FVirtualCameraBehaviour::GetStatId() const
{
	RETURN_QUICK_DECLARE_CYCLE_STAT(FVirtualCameraBehaviour, STATGROUP_Tickables);
}

void FVirtualCameraBehaviour::Tick(float DeltaTime)
{
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	ForwardCoreLogMessages();

	if (!bInitialAssetSyncDone)
	{
		const IAssetRegistry& AssetRegistry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
		if (!AssetRegistry.IsLoadingAssets())
		{
			SyncProfileAssetsToCore();
			UVantorFunctions::ReloadSnapshots();
			EquipDefaultWhenMissing(UVantorFunctions::GetEquippedLens(), &UVantorFunctions::GetNumLenses, &UVantorFunctions::GetLensIDByIndex,
				&UVantorFunctions::SetEquippedLens, TEXT("Lens"));
			EquipDefaultWhenMissing(UVantorFunctions::GetEquippedCamera(), &UVantorFunctions::GetNumCameras, &UVantorFunctions::GetCameraIDByIndex,
				&UVantorFunctions::SetEquippedCamera, TEXT("Camera"));
			bInitialAssetSyncDone = true;
		}
		// Every tick up to the first sync, that one included: viewports opened while the project
		// loads get the output colour space too.
		ApplyOutputColorSpaceToViewports();
	}

	if (!bSyncAutodetectDone && ApplicationMode == EUApplicationMode::Simulcam)
	{
		if (Runtime->SyncManager.IsInvalid()) Runtime->SyncManager.AutodetectTimecodeAndTimestepSynchronously();
		bSyncAutodetectDone = true;
	}

	if (!bSlateThrottlingDisabled)
	{
		if (IConsoleVariable* AllowThrottling = SlateThrottlingVariable())
		{
			AllowThrottling->Set(TEXT("0"), ECVF_SetByCode);
			bSlateThrottlingDisabled = true;
		}
		else
		{
			// The lookup is never retried, so once says it all.
			static bool bMissingReported = false;
			if (!bMissingReported) UE_LOG(VantorLog, Error, TEXT("Unable to find and set Console Variable: Slate.bAllowThrottling"));
			bMissingReported = true;
		}
	}

	LastDeltaTime = DeltaTime;
	UpdateTargetBindings();
	Runtime->Export.DoExportUpdate();
	ExecuteCoreActionEvents();
	AnswerCompanionRequests();
	UpdateFocusTrackingTarget();
	UpdatePlatformTarget();
	Runtime->SetCameraState();
	// Lines the core queued during this frame's calls belong to this frame.
	ForwardCoreLogMessages();

	if (!Runtime->IsInPIE()) GEditor->RedrawAllViewports(true);
	MaintainVantorViewports();

	const int32 NumCameraBindings = Tessaly::API::CTRL_GetNumCameraBindings();
	const int32 NumActionBindings = Tessaly::API::CTRL_GetNumActionBindings();
	if (NumCameraBindings != CachedNumCameraBindings || NumActionBindings != CachedNumActionBindings)
	{
		CachedNumCameraBindings = NumCameraBindings;
		CachedNumActionBindings = NumActionBindings;
		BindingsWindow.RefreshBindings();
	}

	Runtime->SetIsPrevInPIE(Runtime->IsInPIE());
	if (UVantorFunctions::GetHUDSettings().bSyncWithTakeRecorder) GetMutableDefault<UTakeRecorderIntegrator>()->CheckForFrameRateChange();
}

void FVirtualCameraBehaviour::AnswerCompanionRequests()
{
	uint8 RequestedState = 0;
	if (Tessaly::API::REV_GetPlaybackState(&RequestedState))
	{
		UVCamFunctions::ChangePlaybackState(RequestedState == 0 ? EPlaybackState::Forward : RequestedState == 1 ? EPlaybackState::Backwards : EPlaybackState::Paused);
		// The core took the request as done; a refused one leaves it what plays, and the next
		// toggle starts from there.
		Tessaly::API::REV_SetPlaybackState(static_cast<uint8>(FVantorRuntimeBehaviour::GetInstance()->Playback.GetPlaybackState()));
	}
	FVantorIdentifier Selected;
	if (!UVCamFunctions::GetSelectedRecordingFromCompanionApp(Selected)) return;
	UVCamFunctions::SetReviewMode(Selected.Identifier != 0);
	OperatorWindow.OnRecordingIDSelected.ExecuteIfBound(static_cast<int32>(Selected.Identifier));
}
