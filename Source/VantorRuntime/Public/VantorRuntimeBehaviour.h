// FVantorRuntimeBehaviour: the runtime module's singleton and heartbeat. Ticked every editor
// frame, it drives the core (MAIN_Update from the tick, MAIN_LateUpdate at the end of the
// frame), turns the core's callbacks into events of the runtime bus, follows play-in-editor and
// level changes, and owns the runtime managers. Game thread only.
#pragma once

#include "CompositingElement.h"
#include "CoreMinimal.h"
#include "Camera/EquippedCameraFormats.h"
#include "Export/ExportSystem.h"
#include "LiveLink/LiveLinkTracking.h"
#include "Media/NDIConnectionService.h"
#include "Media/WebRTCConnectionService.h"
#include "Misc/DateTime.h"
#include "Misc/Optional.h"
#include "MultiUser/VantorMultiUser.h"
#include "Playback/VantorPlayback.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorLensStructs.h"
#include "Records/VantorRecordingStructs.h"
#include "Records/VantorTrackingStructs.h"
#include "Review/MasterSequenceResolver.h"
#include "Review/ReviewTools.h"
#include "Snapshots/SnapshotSystem.h"
#include "Sync/VantorSyncManager.h"
#include "TickableEditorObject.h"
#include "UObject/GCObject.h"
#include "UObject/WeakObjectPtr.h"
#include "Templates/UniquePtr.h"

#include "Tessaly/ImageBuffer.h"


namespace Tessaly
{
	struct AnimationState;
	struct LensProfile;
}

class AActor;
struct FCameraView;
class AVantorHomeActor;
class AVantorVirtualCameraActor;
class FAnamorphicViewExtension;
class FViewport;
class FVirtualCameraViewportClient;
class UCineCameraComponent;
class UMaterialInstanceDynamic;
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
	// The first call makes the behaviour; it ticks from the next frame on. In place: every
	// read-out asks for it every frame.
	static FVantorRuntimeBehaviour* GetInstance() { return StaticInstance ? StaticInstance.Get() : MakeInstance(); }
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

	// The level's virtual camera and home actors. Both are transient: never saved with the
	// level, never copied into a play world; made again by the first viewport.
	void CreateVantorCameraActor();
	void CreateHomeActor(UWorld* World);
	void DestroyVantorCameraActor();
	void DestroyHomeActor(UWorld* World);
	// Creates the camera actor first when a viewport is registered.
	TWeakObjectPtr<AVantorVirtualCameraActor> GetVantorCameraActorReference();
	bool IsVantorCameraActorValid() const { return VantorCameraActor.IsValid(); }
	// The camera actor while it exists; never creates it.
	AVantorVirtualCameraActor* GetVantorCameraActor() const;
	TWeakObjectPtr<AVantorHomeActor> GetHomeActor() const { return HomeActor; }
	void SetHomeActor(TWeakObjectPtr<AVantorHomeActor> InHomeActor) { HomeActor = InHomeActor; }
	void SetHomeActorLocation(FVector Location);
	void SetHomeActorRotation(FRotator Rotation);
	// The home actor's listener: its location becomes the core's zero location.
	void UpdateVantorZeroFromHomeActor(AVantorHomeActor* Home);
	// Destroyed at the next tick.
	void AddActorToCleanup(AActor* Actor);

	// Copies the core's camera (live, or the reviewed take) onto the camera actor.
	void SetCameraState();
	// The displayed take's camera at the review time (the operator's reviewed focal length in
	// place of the take's, held in the review lens's range), its review lens and focus method;
	// false when no take is displayed.
	bool GetReviewedCamera(Tessaly::AnimationState& OutState, Tessaly::LensProfile& OutLens, uint8& OutFocusMethod);
	// The live camera, its equipped lens and focus method.
	void GetLiveCamera(Tessaly::AnimationState& OutState, Tessaly::LensProfile& OutLens, uint8& OutFocusMethod) const;
	// The view the camera's picture is made with now, reviewed or live, for every read-out of it:
	// without one, the view the camera keeps; none before the camera had one.
	TOptional<FCameraView> GetShownCameraView();
	void ApplyCameraSettings(const Tessaly::AnimationState& State, const Tessaly::LensProfile& Lens, uint8 FocusMethod, bool bShowFocalPlane);
	// The lens the camera shows for Lens, its curves and maps loaded: the preview's lens or a
	// driving metadata track's in its place.
	FLensProfileSettings GetLensInUse(const FLensProfileSettings& Lens) const;
	// The view the camera makes of State through Lens (one GetLensInUse gave): on Live Link's
	// filmback, the lens's own, the preview format's or the state's, at Live Link's focal length
	// and focus distance or the state's. None on a filmback without a positive width and height.
	TOptional<FCameraView> GetCameraView(const Tessaly::AnimationState& State, const FLensProfileSettings& Lens) const;
	// The world transform of a platform or focus target; false when its actor or component is gone.
	bool EvaluatePlatformTarget(FPlatformTarget& Target, FVector& OutLocation, FQuat& OutRotation, double DeltaSeconds);

	// Lens distortion: the Simulcam composite, or the virtual camera's post-process material.
	void ApplyLensDistortionForLensProfile(const FLensProfileSettings& Lens);
	void ApplyLensPostProcessParametersForMaterial(const FLensProfileSettings& Lens, UMaterialInstanceDynamic* Material) const;
	// The first compositing element labelled "VN_Compositing" (any letter case), in object order.
	ACompositingElement* FindMainCompositingElement() const;
	void SetSimulcamRT(UTextureRenderTarget2D* RenderTarget, ACompositingElement* Element);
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

	// The plug-in's viewports: registered by the editor module, kept in registration order.
	void RegisterViewport(TSharedPtr<FVirtualCameraViewportClient> Client);
	// An index outside the list is refused with a log line.
	void RemoveVantorViewport(int32 Index);
	TArray<TWeakPtr<FVirtualCameraViewportClient>> GetActiveVantorViewports() const { return ViewportClients; }
	bool HasActiveViewports() const;
	// The viewport the NDI and WebRTC streams read; written on the game thread between frames.
	void SetNewActiveViewport(FViewport* Viewport);
	FViewport* GetActiveViewport() const { return ActiveViewport; }
	// Asks the level editor for a viewport that the editor module turns into a plug-in one.
	void OpenVantorViewportTab();
	// Only the first registered viewport sizes the compositing element and the brushes.
	void OnViewportResized(FViewport* Viewport, uint32 Unused);
	// The brush that draws the viewport material; made once, owned by the behaviour.
	FSlateBrush* SetupViewportRTBrush(bool bPreview);
	void SetViewportRTBrushSize(const FVector2D& Size);
	// Views of the caller's pixels, which are already in the core's BGRA byte order; valid while
	// the array is neither resized nor destroyed. A size that the buffer's 16-bit fields cannot
	// hold gives an empty buffer and a log line.
	Tessaly::ImageBuffer RenderTargetToImageBuffer(TArray<FColor>& Pixels, UTextureRenderTarget2D* RenderTarget, bool bForceOpaque) const;
	Tessaly::ImageBuffer ColorDataToImageBuffer(const TArray<FColor>& Pixels, const FIntPoint& Size, const int32& Stride) const;

	ExportSystem Export;
	FVantorPlayback Playback;
	FReviewTools ReviewTools;
	// The master sequences of the review and of the takes played, for everything that asks.
	FMasterSequenceResolver MasterSequences;
	// The equipped camera's formats, for the metadata tracks that animate every frame.
	FEquippedCameraFormats EquippedCameraFormats;
	FSnapshotSystem SnapshotSystem;
	FVantorMultiUser MultiUser;
	FWebRTCConnectionService WebRTCService;
	FNDIConnectionService NDIService;
	FVantorSyncManager SyncManager;
	FLiveLinkTracking LiveLinkTracking;
	TSharedPtr<FAnamorphicViewExtension, ESPMode::ThreadSafe> AnamorphicViewExtension;

private:
	void LateUpdate();
	// Filmback, focal-length range, field of view and squeeze, together.
	void ApplyCameraView(UCineCameraComponent& Cine, const FCameraView& View);
	void CleanUpActors();
	void FollowPlatformWithHomeActor();
	void BeginPIE(bool bIsSimulating);
	void PostStartPIE(bool bIsSimulating);
	void EndPIE(bool bIsSimulating);
	void OnMapChanged(UWorld* World, EMapChangeType ChangeType);
	void FollowCompanionAppTime();
	void CheckForViewportRecording();
	// StopVideoCapture from the game thread's queue, for a hook that may run under the core's lock.
	void QueueVideoCaptureStop();
	// Runs the queued stop now, when one waits.
	void FinishQueuedVideoCaptureStop();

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

	static FVantorRuntimeBehaviour* MakeInstance();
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
	bool bVideoCaptureStopQueued = false;
	FDateTime StartupTime;
	double StartupSeconds = 0.0;
	UTextureRenderTarget2D* SimulcamRT = nullptr;
	TWeakObjectPtr<ACompositingElement> MainCompositingElement;
	TWeakObjectPtr<AVantorVirtualCameraActor> VantorCameraActor;
	TWeakObjectPtr<AVantorHomeActor> HomeActor;
	TSet<TWeakObjectPtr<AActor>> ActorsToCleanup;
	// The lens applied last, with its curve and texture assets loaded.
	FLensProfileSettings LastAppliedLens;
	// The view set on the camera last, and whether its lack has been told since.
	TUniquePtr<FCameraView> LastAppliedView;
	bool bWarnedNoCameraView = false;
	TUniquePtr<FSlateBrush> ViewportBrush;
	TUniquePtr<FSlateBrush> ViewportPreviewBrush;
	TArray<TWeakPtr<FVirtualCameraViewportClient>> ViewportClients;
	FViewport* ActiveViewport = nullptr;
	FDelegateHandle EndFrameHandle;
	FDelegateHandle MapChangedHandle;
	FDelegateHandle BeginPIEHandle;
	FDelegateHandle EndPIEHandle;
	FDelegateHandle PostPIEStartedHandle;
	// How to undo each binding on the event bus.
	TArray<TFunction<void()>> BusBindingRemovals;
};
