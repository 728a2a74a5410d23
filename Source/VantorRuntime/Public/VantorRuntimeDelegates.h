// The runtime event bus: how the core's callbacks, the function library, the runtime managers
// and the editor module tell each other what happened. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorIdentifierStructs.h"
#include "Records/VantorLensStructs.h"

// Carries notices and requests between parts of the plug-in as static delegates, so a sender needs
// no pointer to its listeners. Listeners bind a handler to a member of the struct, and the sender
// then fires that member, which runs the handlers synchronously before control returns. Multicast
// types take many handlers and return nothing; single-cast types hold one handler, and two of them
// hand a created asset back to the caller. The delegates are static and outlive the objects bound
// to them, so a listener must remove its binding before it goes away.
class SLevelViewport;
class UVantorCameraProfile;
class UVantorLensProfile;

// Carries no data: a handler learns only that something happened and must read the new state
// elsewhere.
DECLARE_MULTICAST_DELEGATE(FVantorRuntimeEvent);
DECLARE_MULTICAST_DELEGATE_OneParam(FVantorRuntimeBoolEvent, bool);
DECLARE_MULTICAST_DELEGATE_OneParam(FVantorRuntimeIdEvent, uint32);
DECLARE_MULTICAST_DELEGATE_OneParam(FVantorRuntimeAssetEvent, FVantorAssetIdentifier);
// The raw pointer holds no reference on the widget, so a handler that keeps it past the call needs
// its own weak or shared reference.
DECLARE_MULTICAST_DELEGATE_OneParam(FVantorRuntimeViewportEvent, SLevelViewport*);
// Both strings have the same type, so swapping them at a call still compiles; keep their order the
// same in sender and handlers.
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnCreateLevelSequenceForExport, uint32, FString, FString);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnSelectRecordings, TArray<FVantorIdentifier>);
// The array arrives by reference and is only certain to exist during the broadcast; a handler that
// defers its work must copy it.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnStopAdditiveRecording, const TArray<FVantorIdentifier>&, bool);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnCameraProfileSaved, UVantorCameraProfile*);
DECLARE_MULTICAST_DELEGATE_FiveParams(FOnMetadataTrackInitialized, FCameraProfileSettings, FString, EUApplicationMode, EUExposureMode, FColorProfileSettings);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnApplyVirtualCameraLensDistortion, const FLensProfileSettings&);

// Single-cast: binding a second handler replaces the first without a warning, and Execute asserts
// when nothing is bound, whereas ExecuteIfBound does nothing.
DECLARE_DELEGATE(FVantorRuntimeCommand);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnLensChanged, FVantorAssetIdentifier);
DECLARE_DELEGATE_OneParam(FOnFormatChanged, FVantorIdentifier);
// The return value rules out multicast and ExecuteIfBound, so a caller must test IsBound before
// Execute.
DECLARE_DELEGATE_RetVal_ThreeParams(UVantorLensProfile*, FOnCreateLensProfileAsset, FLensProfileSettings, FString, FString);
DECLARE_DELEGATE_RetVal_FourParams(UVantorCameraProfile*, FOnCreateCameraProfileAsset, FCameraProfileSettings, bool, FString, FString);

struct VANTORRUNTIME_API FVantorRuntimeDelegates
{
	static FOnCreateLevelSequenceForExport OnCreateLevelSequenceForExport;
	static FOnSelectRecordings OnSelectRecordings;
	static FVantorRuntimeEvent OnGlobalSettingsSync;
	static FVantorRuntimeEvent OnSessionStartup;
	static FVantorRuntimeEvent OnSessionShutdown;
	static FVantorRuntimeEvent OnSyncManagerDropdownRefresh;
	static FVantorRuntimeEvent OnGetIsValidSimulcam;
	static FVantorRuntimeBoolEvent OnSetReviewMode;
	static FOnStopAdditiveRecording OnStopAdditveRecording;
	static FVantorRuntimeAssetEvent OnDeleteLensAssetBP;
	static FVantorRuntimeEvent OnResetAllSettingsBP;
	static FVantorRuntimeEvent OnLoadConfig;
	static FOnCameraProfileSaved OnCameraProfileSaved;
	static FVantorRuntimeEvent OnLensProfileSaved;
	static FVantorRuntimeAssetEvent OnDeleteCameraProfileBP;
	static FVantorRuntimeEvent OnEnterCameraMode;
	static FVantorRuntimeEvent OnExitFrameRatePresetWindow;
	static FVantorRuntimeEvent OnCreateVideoCapture;
	static FVantorRuntimeEvent OnStopVideoCapture;
	static FVantorRuntimeEvent OnRecreateViewportsHUD;
	static FVantorRuntimeBoolEvent OnToggleAdditiveRecordingHUD;
	static FVantorRuntimeEvent OnExitCameraMode;
	static FVantorRuntimeBoolEvent OnSimulcamChromaUpdated;
	static FVantorRuntimeBoolEvent OnSetupSDIFeed;
	static FOnMetadataTrackInitialized OnMetadataTrackInitialized;
	static FVantorRuntimeEvent OnMetadataTrackDestroyed;
	static FVantorRuntimeEvent OnVantorStartRecordingPreRoll;
	static FOnApplyVirtualCameraLensDistortion OnApplyVirtualCameraLensDistortion;
	static FVantorRuntimeEvent OnVantorViewportCreated;
	static FVantorRuntimeEvent OnAllVantorViewportsDestroyed;
	static FVantorRuntimeViewportEvent OnSetViewportToVantorViewportType;
	static FVantorRuntimeViewportEvent OnSetViewportToDefaultViewportType;
	static FVantorRuntimeEvent OnUpdateUIDropdowns;
	static FVantorRuntimeEvent OnGlobalConfigChanged;
	static FVantorRuntimeEvent OnProjectConfigChanged;
	// Carries no recording id, unlike the stop event below, so a handler that needs the id must
	// get it elsewhere.
	static FVantorRuntimeEvent OnCoreStartRecording;
	static FVantorRuntimeIdEvent OnCoreStopRecording;
	static FVantorRuntimeIdEvent OnRecordingDataChanged;
	static FVantorRuntimeEvent OnEnterReviewMode;
	static FVantorRuntimeEvent OnSelectClipToReview;
	static FVantorRuntimeEvent OnExportRecordings;
	static FVantorRuntimeEvent OnDestroyReviewEditorWidget;
	static FVantorRuntimeIdEvent OnSnapshotCreated;
	static FVantorRuntimeIdEvent OnSnapshotDataChanged;
	static FVantorRuntimeEvent OnSnapshotsRefreshed;

	static FOnCreateLensProfileAsset OnCreateLensProfileAsset;
	static FOnCreateCameraProfileAsset OnCreateCameraProfileAsset;
	// The operator window and every viewport's HUD follow the lenses: each adds its own handler.
	static FOnLensChanged OnLensChanged;
	// Holds one handler, unlike OnLensChanged: if two viewports each bound theirs, only the second
	// would be called.
	static FOnFormatChanged OnFormatChanged;
	static FVantorRuntimeEvent OnLensesModified;
	static FVantorRuntimeCommand OnFormatsModified;
	// Every viewport's overlay set follows outside changes: each adds its own handler.
	static FVantorRuntimeEvent OnOverlaysModified;
	static FVantorRuntimeCommand OnPlatformSettingsChanged;
	static FVantorRuntimeCommand OnFocusSettingsChanged;
	static FVantorRuntimeCommand OnSequenceTimeChanged;
	static FVantorRuntimeCommand OnAdditiveRecordingSettingsChanged;
	static FVantorRuntimeCommand OnTriggerTakeRecorder;
	static FVantorRuntimeCommand OnMasterSequenceChanged;
};
