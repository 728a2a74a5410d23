/*
 * Drives the plug-in's runtime from editor events. The constructor subscribes to the frame, map,
 * play-in-editor and plug-in events, and the destructor takes the subscriptions back. Tick moves
 * tracking, playback and review forward and calls the core's MAIN_Update; LateUpdate, at the end
 * of the frame, sends the timecode and closes the time step. The two share
 * RuntimeAccumulatedDelta, which Tick adds to and LateUpdate clears. Other handlers replace the
 * camera actor around play-in-editor and start or stop the video capture as recording changes.
 */
#include "VantorRuntimeBehaviour.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Camera/CameraView.h"
#include "Color/VantorOCIOConfig.h"
#include "Editor.h"
#include "LevelEditor.h"
#include "Media/VantorMediaOutput.h"
#include "HAL/PlatformTime.h"
#include "Misc/App.h"
#include "Misc/CoreDelegates.h"
#include "Modules/ModuleManager.h"
#include "Styling/SlateBrush.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/MainApi.h"

using namespace Tessaly::API;

TSharedPtr<FVantorRuntimeBehaviour, ESPMode::ThreadSafe> FVantorRuntimeBehaviour::StaticInstance;

// The static pointer owns the instance. The returned raw pointer is only valid until
// ResetInstance.
FVantorRuntimeBehaviour* FVantorRuntimeBehaviour::MakeInstance()
{
	StaticInstance = MakeShared<FVantorRuntimeBehaviour, ESPMode::ThreadSafe>();
	return StaticInstance.Get();
}

void FVantorRuntimeBehaviour::ResetInstance()
{
	StaticInstance.Reset();
}

// Prefers a running play-in-editor world over the editor's own, and returns null when there is no
// editor.
UWorld* FVantorRuntimeBehaviour::GetCurrentWorld()
{
	if (!GEditor) return nullptr;
	for (const FWorldContext& Context : GEditor->GetWorldContexts())
	{
		if (Context.WorldType == EWorldType::PIE && Context.World()) return Context.World();
	}
	return GEditor->GetEditorWorldContext().World();
}

template <typename EventType, typename UserClass, typename MethodType>
void FVantorRuntimeBehaviour::BindBus(EventType& Event, UserClass* Object, MethodType Method)
{
	const FDelegateHandle Handle = Event.AddRaw(Object, Method);
	// Keeps a matching removal for the destructor to run. The event is captured by reference, so
	// it must outlive this object; the handle is copied.
	BusBindingRemovals.Add([&Event, Handle] { Event.Remove(Handle); });
}

// The bindings made with AddRaw do not keep this object alive, so each needs its removal in the
// destructor or the event would call into freed memory.
FVantorRuntimeBehaviour::FVantorRuntimeBehaviour()
	: StartupTime(FDateTime::Now())
	, StartupSeconds(FPlatformTime::Seconds())
{
	RegisterCoreHooks();
	EndFrameHandle = FCoreDelegates::OnEndFrame.AddRaw(this, &FVantorRuntimeBehaviour::LateUpdate);
	FLevelEditorModule& LevelEditor = FModuleManager::LoadModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
	MapChangedHandle = LevelEditor.OnMapChanged().AddRaw(this, &FVantorRuntimeBehaviour::OnMapChanged);
	BeginPIEHandle = FEditorDelegates::BeginPIE.AddRaw(this, &FVantorRuntimeBehaviour::BeginPIE);
	EndPIEHandle = FEditorDelegates::EndPIE.AddRaw(this, &FVantorRuntimeBehaviour::EndPIE);
	PostPIEStartedHandle = FEditorDelegates::PostPIEStarted.AddRaw(this, &FVantorRuntimeBehaviour::PostStartPIE);

	BindBus(FVantorRuntimeDelegates::OnGlobalConfigChanged, &MultiUser, &FVantorMultiUser::OnGlobalConfigChanged);
	BindBus(FVantorRuntimeDelegates::OnProjectConfigChanged, &MultiUser, &FVantorMultiUser::OnProjectSettingsChanged);
	BindBus(FVantorRuntimeDelegates::OnSnapshotDataChanged, &MultiUser, &FVantorMultiUser::OnSnapshotDataChanged);
	BindBus(FVantorRuntimeDelegates::OnRecordingDataChanged, &MultiUser, &FVantorMultiUser::OnRecordingDataChanged);
	BindBus(FVantorRuntimeDelegates::OnCoreStopRecording, &MultiUser, &FVantorMultiUser::OnRecordingStop);
	BindBus(FVantorRuntimeDelegates::OnCoreStartRecording, &MultiUser, &FVantorMultiUser::OnRecordingStart);
	// OnCoreStopRecording now has two listeners here. Multicast delegates promise no call order,
	// so neither may rely on the other having run.
	BindBus(FVantorRuntimeDelegates::OnCoreStopRecording, this, &FVantorRuntimeBehaviour::SetRecordingLevels);

	// Made here, on the game thread, so that it never loads its asset on another thread.
	VantorOCIOConfig& ColorConfig = VantorOCIOConfig::Get();
	FColorProfileSettings OutputColorSpace;
	UVantorFunctions::GetOutputColorSpace(OutputColorSpace);
	// Stores the first display name as the default only when none is set, so an existing choice is
	// kept. The list must hold at least one name.
	if (OutputColorSpace.ColorSpaceName.IsEmpty())
	{
		OutputColorSpace.ColorSpaceName = ColorConfig.GetOutputColorSpaceDisplayNames()[0];
		UVantorFunctions::SetOutputColorSpace(OutputColorSpace);
	}
}

FVantorRuntimeBehaviour::~FVantorRuntimeBehaviour()
{
	// At editor shutdown the level editor module may already be unloaded, and GetModuleChecked
	// would then assert.
	if (FModuleManager::Get().IsModuleLoaded(TEXT("LevelEditor")))
	{
		FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor")).OnMapChanged().Remove(MapChangedHandle);
	}
	FCoreDelegates::OnEndFrame.Remove(EndFrameHandle);
	FEditorDelegates::BeginPIE.Remove(BeginPIEHandle);
	FEditorDelegates::EndPIE.Remove(EndPIEHandle);
	FEditorDelegates::PostPIEStarted.Remove(PostPIEStartedHandle);

	for (const TFunction<void()>& Remove : BusBindingRemovals)
	{
		Remove();
	}
	UVantorFunctions::UnbindAllBlueprintEvents(*this);

	ClearCoreHooks();
}

TStatId FVantorRuntimeBehaviour::GetStatId() const
{
	RETURN_QUICK_DECLARE_CYCLE_STAT(FVantorRuntimeBehaviour, STATGROUP_Tickables);
}

// Reports the objects held here to the garbage collector, which cannot see the members of a class
// that is not a UObject.
void FVantorRuntimeBehaviour::AddReferencedObjects(FReferenceCollector& Collector)
{
	Collector.AddReferencedObject(ViewportRecordingMediaOutput);
	Collector.AddReferencedObject(ViewportRecordingMediaCapture);
	Collector.AddReferencedObject(SimulcamRT);
	// Walks the struct's reflected properties, so object references inside the lens profile are
	// reported without being named here.
	Collector.AddPropertyReferences(FLensProfileSettings::StaticStruct(), &LastAppliedLens);
	// A brush does not hold its material for the collector.
	for (FSlateBrush* Brush : {ViewportBrush.Get(), ViewportPreviewBrush.Get()})
	{
		if (!Brush) continue;
		UObject* Material = Brush->GetResourceObject();
		Collector.AddReferencedObject(Material);
		// The collector takes the pointer by reference and may clear it, so the result is written
		// back to the brush.
		Brush->SetResourceObject(Material);
	}
}

// The order matters: a time jump from the companion app is applied before Playback.Update, so the
// core gets the new time in this same tick.
void FVantorRuntimeBehaviour::Tick(float DeltaTime)
{
	IAssetRegistry& AssetRegistry = FModuleManager::GetModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	RuntimeCurrentDelta = DeltaTime;
	// Adds up when several ticks come before one LateUpdate: steps of 0.01 and 0.02 give 0.03.
	RuntimeAccumulatedDelta += DeltaTime;

	// Init waits until the asset registry has finished its scan and then runs once.
	if (!bSyncManagerInitialised && !AssetRegistry.IsLoadingAssets())
	{
		SyncManager.Init();
		bSyncManagerInitialised = true;
	}
	CleanUpActors();
	FollowPlatformWithHomeActor();
	if (UVantorFunctions::GetApplicationMode() == EUApplicationMode::Simulcam)
	{
		SyncManager.Update(DeltaTime);
	}
	FollowCompanionAppTime();

	const double PlaybackTime = Playback.Update(RuntimeCurrentDelta);
	const double ReviewTime = Playback.GetCurrentReviewTime();
	const FVantorIdentifier ReviewId = ReviewTools.GetReviewSequence();
	MAIN_Update(PlaybackTime, RuntimeAccumulatedDelta, static_cast<int32>(ReviewId.Identifier), ReviewTime, false);
	SnapshotSystem.Update();

	LiveLinkTracking.Update(DeltaTime);
	CheckForViewportRecording();
	FVantorRuntimeDelegates::OnGetIsValidSimulcam.Broadcast();
	if (ReviewTools.ShouldChangeMap())
	{
		ReviewTools.ChangeMapOnSelectRecording();
	}
}

// Only a time the companion app sent is refused during additive recording, and only then is
// there something to warn about.
void FVantorRuntimeBehaviour::FollowCompanionAppTime()
{
	double Seconds = 0.0;
	if (!MAIN_GetIOSAPPTimeChange(&Seconds)) return;
	if (UVantorFunctions::IsAdditiveRecordingMode() || UVantorFunctions::IsAdditivelyRecording())
	{
		UE_LOG(VantorLog, Warning, TEXT("Cannot change playback time whilst in additive recording mode."));
		return;
	}
	Playback.JumpToTime(Seconds);
}

// Acts only on the change from not recording to recording, found by comparing with the previous
// tick's state.
void FVantorRuntimeBehaviour::CheckForViewportRecording()
{
	const bool bRecording = UVantorFunctions::IsRecording();
	// Comes before the capture pointer is tested, because a stop still waiting could leave the
	// last take's capture set and no new one would be made.
	if (!bWasRecording && bRecording) FinishQueuedVideoCaptureStop();
	if (!bWasRecording && bRecording && !ViewportRecordingMediaCapture)
	{
		UVantorFunctions::SetProjectTimebase(UVantorFunctions::GetProjectTimebase(), true);
		// An animation-sequence recording needs no video, so no capture is requested for it.
		if (UVantorFunctions::GetVideoRecordingSettings().Type != ERecordingType::ANIMATION_SEQUENCE)
		{
			FVantorRuntimeDelegates::OnCreateVideoCapture.Broadcast();
		}
	}
	bWasRecording = bRecording;
}

void FVantorRuntimeBehaviour::LateUpdate()
{
	// Zero means no time has passed in Tick since the last call, so the core is not sent an empty
	// step.
	if (RuntimeAccumulatedDelta == 0.0) return;
	const FVantorTimecode Current = GetCurrentTimecode();
	Tessaly::Timecode Timecode;
	Timecode.Hours = Current.Hours;
	Timecode.Minutes = Current.Minutes;
	Timecode.Seconds = Current.Seconds;
	Timecode.Frames = Current.Frames;
	Timecode.SubFrames = static_cast<float>(Current.SubFrames);
	Timecode.DropFrameFormat = Current.bDropFrameFormat;
	MAIN_LateUpdate(RuntimeAccumulatedDelta, &Timecode);
	RuntimeAccumulatedDelta = 0.0;
}

FVantorTimecode FVantorRuntimeBehaviour::GetCurrentTimecode() const
{
	// Uses the engine's timecode provider when there is one, otherwise the application's current
	// timecode.
	const UTimecodeProvider* Provider = GEngine ? GEngine->GetTimecodeProvider() : nullptr;
	const FTimecode Engine = Provider ? Provider->GetTimecode() : FApp::GetTimecode();
	FVantorTimecode Timecode;
	Timecode.Hours = Engine.Hours;
	Timecode.Minutes = Engine.Minutes;
	Timecode.Seconds = Engine.Seconds;
	Timecode.Frames = Engine.Frames;
	Timecode.bDropFrameFormat = Engine.bDropFrameFormat;
	return Timecode;
}

void FVantorRuntimeBehaviour::BeginPIE(bool)
{
	// The editor world's camera actor goes before play starts; PostStartPIE makes another once the
	// play world is running.
	DestroyVantorCameraActor();
	bIsInPIE = true;
}

void FVantorRuntimeBehaviour::PostStartPIE(bool)
{
	CreateVantorCameraActor();
}

void FVantorRuntimeBehaviour::EndPIE(bool)
{
	DestroyVantorCameraActor();
	// Cleared between the two calls, so that the new camera actor is made with the editor state
	// already restored.
	bIsInPIE = false;
	CreateVantorCameraActor();
}

void FVantorRuntimeBehaviour::OnMapChanged(UWorld*, EMapChangeType ChangeType)
{
	// The compositing element is released as the old world is torn down, so it is not carried over
	// into the next map.
	if (ChangeType == EMapChangeType::TearDownWorld)
	{
		MainCompositingElement.Reset();
	}
}

void FVantorRuntimeBehaviour::CreateVideoCapture()
{
	// A new take's capture never starts beside the last take's.
	FinishQueuedVideoCaptureStop();
	FVantorRuntimeDelegates::OnCreateVideoCapture.Broadcast();
}

// Stops the capture before its output is destroyed, and clears both pointers so that the collector
// no longer gets them and the next recording can create its own. OnStopVideoCapture is sent even
// when there was nothing to stop.
void FVantorRuntimeBehaviour::StopVideoCapture()
{
	bVideoCaptureStopQueued = false;
	if (ViewportRecordingMediaCapture)
	{
		// Passing true lets frames already in flight be processed before the capture ends.
		ViewportRecordingMediaCapture->StopCapture(true);
		ViewportRecordingMediaCapture->ConditionalBeginDestroy();
		ViewportRecordingMediaCapture = nullptr;
	}
	if (ViewportRecordingMediaOutput)
	{
		ViewportRecordingMediaOutput->ConditionalBeginDestroy();
		ViewportRecordingMediaOutput = nullptr;
	}
	FVantorRuntimeDelegates::OnStopVideoCapture.Broadcast();
}
