// FVantorRuntimeBehaviour: the runtime module's singleton and heartbeat. Ticked every editor
// frame, it drives the core (MAIN_Update from the tick, MAIN_LateUpdate at the end of the
// frame), turns the core's callbacks into events of the runtime bus, follows play-in-editor and
// level changes, and owns the runtime managers. Game thread only.
#pragma once

#include "CompositingElement.h"
#include "CoreMinimal.h"
#include "Export/ExportSystem.h"
#include "LiveLink/LiveLinkTracking.h"
#include "Media/NDIConnectionService.h"
#include "Media/WebRTCConnectionService.h"
#include "Misc/DateTime.h"
#include "MultiUser/VantorMultiUser.h"
#include "Playback/VantorPlayback.h"
#include "Review/ReviewTools.h"
#include "Snapshots/SnapshotSystem.h"
#include "Sync/VantorSyncManager.h"
#include "TickableEditorObject.h"
#include "UObject/GCObject.h"
#include "UObject/WeakObjectPtr.h"
#include "VantorRuntimeStructs.h"

#include <memory>

class AVantorVirtualCameraActor;
class FAnamorphicViewExtension;
class UTextureRenderTarget2D;
class UVantorMediaCapture;
class UVantorMediaOutput;
class UWorld;
enum class EMapChangeType : uint8;
struct FSlateBrush;

// The behaviour holds the video-capture objects for the collector: they live in no outer that
// anything else keeps.
class VANTORRUNTIME_API FVantorRuntimeBehaviour : public FTickableEditorObject, public FGCObject
{
public:
	// The first call makes the behaviour; it ticks from the next frame on.
	static FVantorRuntimeBehaviour* GetInstance();
	// Destroys the behaviour; a later GetInstance makes a fresh one.
	static void ResetInstance();
	// The play-in-editor world while one plays, else the editor world.
	static UWorld* GetCurrentWorld();

	FVantorRuntimeBehaviour();
	~FVantorRuntimeBehaviour() override;

	void Tick(float DeltaTime) override;
	ETickableTickType GetTickableTickType() const override { return ETickableTickType::Always; }
	TStatId GetStatId() const override;
	void AddReferencedObjects(FReferenceCollector& Collector) override;
	FString GetReferencerName() const override { return TEXT("FVantorRuntimeBehaviour"); }

	// The level's virtual camera actor.
	bool IsVantorCameraActorValid() const;
	AVantorVirtualCameraActor* CreateVantorCameraActor();
	void DestroyVantorCameraActor();
	// Destroys and makes the camera actor again when there is one, so a changed camera class
	// takes effect.
	void RecreateVantorCameraActor();

	// The engine's timecode provider's timecode, else the application's; sub-frames are 0.
	FVantorTimecode GetCurrentTimecode() const;
	FDateTime GetStartupTime() const { return StartupTime; }
	// The monotonic clock's time at construction, for sample times a wall-clock change must not move.
	double GetStartupSeconds() const { return StartupSeconds; }

	// Requests the viewport video capture of a take from the editor module.
	void CreateVideoCapture();
	// Stops and releases the capture when there is one; always tells the editor module.
	void StopVideoCapture();

	void SetExposureMode(EUExposureMode Mode) { ExposureMode = Mode; }
	EUExposureMode GetExposureMode() const { return ExposureMode; }
	double GetRuntimeCurrentDelta() const { return RuntimeCurrentDelta; }
	double GetRuntimeAccumulatedDelta() const { return RuntimeAccumulatedDelta; }
	UTextureRenderTarget2D* GetSimulcamRT() const { return SimulcamRT; }
	bool IsInPIE() const { return bIsInPIE; }
	bool IsPrevInPIE() const { return bIsPrevInPIE; }
	void SetIsPrevInPIE(bool bValue) { bIsPrevInPIE = bValue; }
	bool IsReceivingMetadata() const { return bIsReceivingMetadata; }
	void SetIsReceivingMetadata(bool bValue) { bIsReceivingMetadata = bValue; }
	bool IsSimulcamSetupValid() const { return bIsSimulcamSetupValid; }
	void SetIsSimulcamSetupValid(bool bValue) { bIsSimulcamSetupValid = bValue; }
	bool IsInAdditiveRecordingMode() const { return bAdditiveRecordingMode; }
	void SetAdditiveRecordingMode(bool bValue) { bAdditiveRecordingMode = bValue; }
	FLensProfileSettings GetMetadataLensProfile() const { return MetadataLensProfile; }
	void SetMetadataLensProfile(const FLensProfileSettings& Value) { MetadataLensProfile = Value; }
	FCameraProfileSettings GetMetadataCameraProfile() const { return MetadataCameraProfile; }
	void SetMetadataCameraProfile(const FCameraProfileSettings& Value) { MetadataCameraProfile = Value; }
	FOutputFormat GetMetadataOutputFormat() const { return MetadataOutputFormat; }
	void SetMetadataOutputFormat(const FOutputFormat& Value) { MetadataOutputFormat = Value; }
	FExtraMetadataInformation GetMetadataExtraInformation() const { return MetadataExtraInformation; }
	void SetMetadataExtraInformation(const FExtraMetadataInformation& Value) { MetadataExtraInformation = Value; }
	UVantorMediaCapture* GetViewportRecordingMediaCapture() const { return ViewportRecordingMediaCapture; }
	void SetViewportRecordingMediaCapture(UVantorMediaCapture* Capture) { ViewportRecordingMediaCapture = Capture; }
	UVantorMediaOutput* GetViewportRecordingMediaOutput() const { return ViewportRecordingMediaOutput; }
	void SetViewportRecordingMediaOutput(UVantorMediaOutput* Output) { ViewportRecordingMediaOutput = Output; }
	ACompositingElement* GetMainCompositingElement() const { return MainCompositingElement.Get(); }
	void SetMainCompositingElement(ACompositingElement* Element) { MainCompositingElement = Element; }

	ExportSystem Export;
	FVantorPlayback Playback;
	FReviewTools ReviewTools;
	FSnapshotSystem SnapshotSystem;
	FVantorMultiUser MultiUser;
	FWebRTCConnectionService WebRTCService;
	FNDIConnectionService NDIService;
	FVantorSyncManager SyncManager;
	FLiveLinkTracking LiveLinkTracking;
	TSharedPtr<FAnamorphicViewExtension, ESPMode::ThreadSafe> AnamorphicViewExtension;

private:
	void LateUpdate();
	void BeginPIE(bool bIsSimulating);
	void EndPIE(bool bIsSimulating);
	void OnMapChanged(UWorld* World, EMapChangeType ChangeType);
	void FollowCompanionAppTime();
	void CheckForViewportRecording();

	void RegisterCoreHooks();
	void ClearCoreHooks();
	void OnCameraStateChanged();
	void OnLensesModified();
	void OnFormatsModified();
	void OnStopRecording(uint32 RecordingId);
	void OnStartRecording();
	void OnStartRecordingPreRoll();
	void OnGlobalConfigChanged();
	void OnProjectSettingsChanged();
	void OnSnapshotDataChanged(uint32 SnapshotId);
	void OnRecordingDataChanged(uint32 RecordingId);
	void OnOverlaysModified();
	void OnPlatformSettingsChanged();
	void OnFocusSettingsChanged();
	void OnAdditiveRecordingSettingsChanged();
	void SetRecordingLevels(uint32 RecordingId);
	void StoreRecordingLevel(uint32 RecordingId);

	// Runs a hook's handler on the game thread: at once when the core fired it there, else
	// queued in firing order; the core call that fired it never waits.
	template <typename EventType, typename UserClass, typename MethodType>
	void BindBus(EventType& Event, UserClass* Object, MethodType Method);
	template <typename... ArgTypes>
	void Dispatch(void (FVantorRuntimeBehaviour::*Handler)(ArgTypes...), ArgTypes... Arguments);

	static TSharedPtr<FVantorRuntimeBehaviour, ESPMode::ThreadSafe> StaticInstance;

	// One list per Blueprint bind node of the function library, which fills and empties them.
	friend class UVantorFunctions;
	TArray<FDelegateHandle> RecordingStartedHandles;
	TArray<FDelegateHandle> RecordingStoppedHandles;
	TArray<FDelegateHandle> CreateSnapshotHandles;
	TArray<FDelegateHandle> EnterReviewModeHandles;
	TArray<FDelegateHandle> ReviewClipHandles;
	TArray<FDelegateHandle> ExportClipHandles;
	UVantorMediaOutput* ViewportRecordingMediaOutput = nullptr;
	UVantorMediaCapture* ViewportRecordingMediaCapture = nullptr;
	FLensProfileSettings MetadataLensProfile;
	FCameraProfileSettings MetadataCameraProfile;
	FOutputFormat MetadataOutputFormat;
	FExtraMetadataInformation MetadataExtraInformation;
	bool bIsReceivingMetadata = false;
	bool bIsPrevInPIE = false;
	bool bIsInPIE = false;
	bool bAdditiveRecordingMode = false;
	bool bIsSimulcamSetupValid = false;
	double RuntimeCurrentDelta = 0.0;
	double RuntimeAccumulatedDelta = 0.0;
	EUExposureMode ExposureMode = EUExposureMode::Unreal;
	bool bSyncManagerInitialised = false;
	bool bAdditiveTakeRunning = false;
	bool bWasRecording = false;
	FDateTime StartupTime;
	double StartupSeconds = 0.0;
	UTextureRenderTarget2D* SimulcamRT = nullptr;
	TWeakObjectPtr<ACompositingElement> MainCompositingElement;
	TWeakObjectPtr<AVantorVirtualCameraActor> VantorCameraActor;
	std::unique_ptr<FSlateBrush> ViewportBrush;
	std::unique_ptr<FSlateBrush> ViewportPreviewBrush;
	FDelegateHandle EndFrameHandle;
	FDelegateHandle MapChangedHandle;
	FDelegateHandle BeginPIEHandle;
	FDelegateHandle EndPIEHandle;
	// How to undo each binding on the event bus.
	TArray<TFunction<void()>> BusBindingRemovals;
};
