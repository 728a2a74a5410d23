// The editor behaviour: one per editor session, made on first use, owning the state of the
// plug-in's windows and answering the runtime's events.
#pragma once

#include "AssetRegistry/AssetData.h"
#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorLensStructs.h"
#include "TakeRecorderBlueprintLibrary.h"
#include "TickableEditorObject.h"
#include "UObject/WeakObjectPtr.h"
#include "Windows/BindingsGUI.h"
#include "Windows/FrameRatePresetsWindow.h"
#include "Windows/SetupWindow.h"
#include "Windows/SimulcamWindow.h"
#include "Windows/VantorSyncManagerGUI.h"
#include "Windows/SnapshotGUI.h"
#include "Windows/VirtualCameraGUI.h"

class FViewport;
class UObject;
class UVantorCameraProfile;
class UVantorLensProfile;
class FPackageReloadedEvent;
enum class EPackageReloadPhase : uint8;
struct FCanDeleteAssetResult;
class IAssetEditorInstance;
class SLevelViewport;
class UTakeRecorderIntegrator;
namespace Tessaly { struct CustomFbxProperty; }

// The operator window's lens and camera dropdowns make their new assets with these.
VANTOR_API UVantorLensProfile* CreateLensProfileAsset(const FLensProfileSettings& Settings, FString AssetName, FString PackagePath, bool bInteractive);
VANTOR_API UVantorCameraProfile* CreateCameraProfileAsset(
	const FCameraProfileSettings& Settings, FString AssetName, FString PackagePath, bool bResetFormatIds, bool bInteractive);

// Every plug-in viewport's colour configuration, and its capture viewport's, on the current
// mode: none in Simulcam, the project's output colour space in virtual-camera mode. Drops the
// viewports that are gone.
VANTOR_API void ApplyOutputColorSpaceToViewports();

class VANTOR_API FVirtualCameraBehaviour : public FTickableEditorObject
{
public:
	static FVirtualCameraBehaviour* GetInstance();
	// Whether one exists, without making it.
	static bool HasInstance();
	// Destroys the behaviour and its window states; a later GetInstance makes a fresh one.
	static void ResetInstance();

	FVirtualCameraBehaviour();
	~FVirtualCameraBehaviour() override;
	FVirtualCameraBehaviour(const FVirtualCameraBehaviour&) = delete;
	FVirtualCameraBehaviour& operator=(const FVirtualCameraBehaviour&) = delete;

	// The toast of a take's pre-roll. The core may announce the pre-roll on the thread that
	// received a remote start; the toast is made on the game thread.
	static void ShowPreRollNotification();
	// Tells the runtime whether Simulcam is set up and the mode it runs in.
	void HandleGetIsValidSimulcam();
	void HandleSimulcamChromaUpdated(bool bAddDefaultKeyColor);

	// Profile assets: the project's lens and camera assets kept in the core's equipment. Every
	// asset of a class is imported under (0, its long package name).
	void SyncProfileAssetsToCore();
	TMap<FName, UVantorCameraProfile*> CollectCameraProfileAssets();
	TMap<FName, UVantorLensProfile*> CollectLensProfileAssets();
	void HandleAssetAdded(const FAssetData& Data);
	void HandlePackageReloaded(EPackageReloadPhase Phase, FPackageReloadedEvent* Event);
	void HandleAssetRemoved(const FAssetData& Data);
	void HandleAssetRenamed(const FAssetData& Data, const FString& OldObjectPath);
	void HandleInMemoryAssetCreated(UObject* Object);
	void HandleAssetsCanDelete(const TArray<UObject*>& Objects, FCanDeleteAssetResult& Result);
	void HandleDeleteLensAssetBP(FVantorAssetIdentifier Id);
	void HandleDeleteCameraProfileBP(FVantorAssetIdentifier Id);
	UVantorLensProfile* HandleCreateLensProfileAsset(FLensProfileSettings Settings, FString AssetName, FString PackagePath);
	UVantorCameraProfile* HandleCreateCameraProfileAsset(FCameraProfileSettings Settings, bool bResetFormatIds, FString AssetName, FString PackagePath);
	void HandleCameraProfileSaved(UVantorCameraProfile* Profile);
	// Refreshes the operator window's equipment lists after the core's profiles changed.
	void HandleUpdateUIDropdowns();

	// Application modes: the switch between virtual-camera and Simulcam mode, and the camera-mode
	// set-up that a plug-in viewport needs for it.
	void SetApplicationMode(EUApplicationMode NewMode);
	void HandleEnterCameraMode();
	void HandleExitCameraMode();
	// A take's viewport video, captured from the first plug-in viewport's capture viewport.
	void HandleCreateVideoCapture();
	void HandleStopVideoCapture();
	// A Sequencer metadata track drives the camera: it takes the modes and output colour space
	// over and gives them back when it goes.
	void HandleMetadataTrackInitialized(FCameraProfileSettings Camera, FString ExportSequencePath, EUApplicationMode Mode, EUExposureMode Exposure, FColorProfileSettings ColorSpace);
	void HandleMetadataTrackDestroyed();
	EUExposureMode SavedExposureMode = EUExposureMode::Unreal;
	EUApplicationMode SavedApplicationMode = EUApplicationMode::VirtualCamera;
	FString SavedOutputColorSpace;
	// A track's end gives back only what a track's start saved.
	bool bMetadataTrackHoldsModes = false;
	// True while CollectCameraProfileAssets loads assets: an import it leads to waits.
	bool bCollectingCameraProfiles = false;

	FVirtualCameraGUI OperatorWindow;
	FSetupWindow SetupWindow;
	FBindingsGUI BindingsWindow;
	FFrameRatePresetsWindow FrameRatePresetsWindow;
	FSnapshotGUI SnapshotsWindow;
	FSimulcamWindow SimulcamWindow;
	EUApplicationMode ApplicationMode;
	int32 CachedNumCameraBindings;
	int32 CachedNumActionBindings;
	// Switches made once per behaviour.
	bool bInitialAssetSyncDone = false;
	bool bSyncAutodetectDone = false;
	bool bSlateThrottlingDisabled = false;

	// The editor's frame, after the runtime's: the core's log, the one-shot switches, the
	// targets, the action events, the camera state and the plug-in viewports.
	void Tick(float DeltaTime) override;
	ETickableTickType GetTickableTickType() const override { return ETickableTickType::Always; }
	TStatId GetStatId() const override;
	// Binds the transform updates of the components the platform and focus targets name.
	void UpdateTargetBindings();
	// A moving target updates the core and the camera actor within the frame of its move.
	void HandleTargetTransformUpdated(USceneComponent* UpdatedComponent, EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport);
	void UpdateFocusTrackingTarget();
	void UpdatePlatformTarget();
	// Prunes the plug-in viewports, locks them to the camera actor and activates the narrowest.
	void MaintainVantorViewports();
	// Makes the viewport the runtime's active one and starts the companion app's stream on it.
	void ActivateVantorViewport(FViewport* Viewport);

	TWeakObjectPtr<USceneComponent> PlatformTargetComponent;
	FDelegateHandle PlatformTargetHandle;
	TWeakObjectPtr<USceneComponent> FocusTargetComponent;
	FDelegateHandle FocusTargetHandle;
	// The evaluation time of the targets.
	double LastDeltaTime = 0.01;

	// The runtime's and the core's review, export and Take Recorder events.
	// Opening another level sequence while a take is reviewed or a master is set offers to leave both.
	void HandleAssetOpenedInEditor(UObject* Asset, IAssetEditorInstance* Editor);
	// The companion app's rating reaches the editor as the custom property "Rating".
	void HandleCustomPropertyModified(const Tessaly::CustomFbxProperty& Property);
	// A Native export's level sequence, made and saved, and the core told of its package.
	void HandleCreateLevelSequenceForExport(uint32 RecordingId, FString AssetName, FString PackagePath);
	void HandleSelectRecordings(TArray<FVantorIdentifier> Recordings);
	// The review panel after the reviewed take changed; with bResetPlayback also back to its start.
	void RefreshReviewSelection(bool bResetPlayback);
	void HandleSyncManagerDropdownRefresh();
	void HandleSetReviewMode(bool bReviewMode);
	void HandleStopAdditiveRecording(const TArray<FVantorIdentifier>& Recordings, bool bShowLevelPrompt);
	// The runtime's lens distortion, written into virtual-camera mode's distortion material.
	void HandleApplyVirtualCameraLensDistortion(const FLensProfileSettings& Lens);
	// The runtime's media profile or sync manager changed the feed: Simulcam's media plate
	// chooses it again.
	void HandleSetupSDIFeed(bool bSkipMediaBundle);
	void HandleExitFrameRatePresetWindow();
	void HandleSetViewportToDefaultViewportType(SLevelViewport* Viewport);
	void HandleSetViewportToVantorViewportType(SLevelViewport* Viewport);
	static void HandleAdditiveRecordingSettingsChanged();
	static void HandleTriggerTakeRecorder();
	void HandleTakeRecorderTriggered();
	// The companion app's playback request and review selection, once a frame.
	void AnswerCompanionRequests();

	SVantorSyncManagerGUI SyncManagerSection;
	// Take Recorder's started and stopped events, bound by name to the bridge's default object.
	FOnTakeRecorderStarted TakeRecorderStartedDelegate;
	FOnTakeRecorderStopped TakeRecorderStoppedDelegate;

private:
	FDelegateHandle AssetOpenedInEditorHandle;
	// The lambdas capture this object, so only their handles remove them.
	FDelegateHandle GetIsValidSimulcamHandle;
	FDelegateHandle SimulcamChromaUpdatedHandle;
	FDelegateHandle PreRollHandle;
};
