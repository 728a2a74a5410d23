// The core's callbacks as events of the runtime bus.
#include "VantorRuntimeBehaviour.h"

#include "Async/Async.h"
#include "Converters/CoreTextConverters.h"
#include "CoreGlobals.h"
#include "Engine/World.h"
#include "FileHelpers.h"
#include "Misc/MessageDialog.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/RecApi.h"

using namespace Tessaly::API;

template <typename... ArgTypes>
void FVantorRuntimeBehaviour::Dispatch(void (FVantorRuntimeBehaviour::*Handler)(ArgTypes...), ArgTypes... Arguments)
{
	if (IsInGameThread())
	{
		(this->*Handler)(Arguments...);
		return;
	}
	// Queued work of a behaviour that is gone by the time it runs is dropped.
	AsyncTask(ENamedThreads::GameThread, [Self = this, Handler, Arguments...] {
		if (StaticInstance.Get() == Self) (Self->*Handler)(Arguments...);
	});
}

void FVantorRuntimeBehaviour::RegisterCoreHooks()
{
	DELEGATE_HookOnCameraSettingsChanged([this] { Dispatch(&FVantorRuntimeBehaviour::OnCameraStateChanged); });
	DELEGATE_HookOnLensesModified([this] { Dispatch(&FVantorRuntimeBehaviour::OnLensesModified); });
	DELEGATE_HookOnSensorsModified([this] { Dispatch(&FVantorRuntimeBehaviour::OnFormatsModified); });
	DELEGATE_HookOnRecordingStop([this](uint32 Id) { Dispatch(&FVantorRuntimeBehaviour::OnStopRecording, Id); });
	DELEGATE_HookOnRecordingStart([this] { Dispatch(&FVantorRuntimeBehaviour::OnStartRecording); });
	DELEGATE_HookOnRecordingStartPreRoll([this] { Dispatch(&FVantorRuntimeBehaviour::OnStartRecordingPreRoll); });
	DELEGATE_HookOnConfigChanged([this] { Dispatch(&FVantorRuntimeBehaviour::OnGlobalConfigChanged); });
	DELEGATE_HookOnProjectSettingsChanged([this] { Dispatch(&FVantorRuntimeBehaviour::OnProjectSettingsChanged); });
	DELEGATE_HookOnSnapshotDataChanged([this](uint32 Id) { Dispatch(&FVantorRuntimeBehaviour::OnSnapshotDataChanged, Id); });
	DELEGATE_HookOnRecordingDataChanged([this](uint32 Id) { Dispatch(&FVantorRuntimeBehaviour::OnRecordingDataChanged, Id); });
	DELEGATE_HookOnOverlaysModified([this] { Dispatch(&FVantorRuntimeBehaviour::OnOverlaysModified); });
	DELEGATE_HookOnPlatformSettingsModified([this] { Dispatch(&FVantorRuntimeBehaviour::OnPlatformSettingsChanged); });
	DELEGATE_HookOnFocusSettingsModified([this] { Dispatch(&FVantorRuntimeBehaviour::OnFocusSettingsChanged); });
	DELEGATE_HookOnAdditiveRecordingSettingsModified([this] { Dispatch(&FVantorRuntimeBehaviour::OnAdditiveRecordingSettingsChanged); });
}

void FVantorRuntimeBehaviour::ClearCoreHooks()
{
	for (auto Hook : {DELEGATE_HookOnCameraSettingsChanged, DELEGATE_HookOnLensesModified, DELEGATE_HookOnSensorsModified,
			 DELEGATE_HookOnRecordingStart, DELEGATE_HookOnRecordingStartPreRoll, DELEGATE_HookOnConfigChanged,
			 DELEGATE_HookOnProjectSettingsChanged, DELEGATE_HookOnOverlaysModified, DELEGATE_HookOnPlatformSettingsModified,
			 DELEGATE_HookOnFocusSettingsModified, DELEGATE_HookOnAdditiveRecordingSettingsModified})
	{
		Hook(HookCallback());
	}
	for (auto Hook : {DELEGATE_HookOnRecordingStop, DELEGATE_HookOnSnapshotDataChanged, DELEGATE_HookOnRecordingDataChanged})
	{
		Hook(IdHookCallback());
	}
}

void FVantorRuntimeBehaviour::OnCameraStateChanged()
{
	EquippedCameraFormats.Invalidate();
	FVantorRuntimeDelegates::OnFormatChanged.ExecuteIfBound(UVantorFunctions::GetEquippedFormat());
	FVantorRuntimeDelegates::OnLensChanged.Broadcast(UVantorFunctions::GetEquippedLens());
}

void FVantorRuntimeBehaviour::OnLensesModified()
{
	FVantorRuntimeDelegates::OnLensesModified.Broadcast();
}

void FVantorRuntimeBehaviour::OnFormatsModified()
{
	EquippedCameraFormats.Invalidate();
	FVantorRuntimeDelegates::OnFormatsModified.ExecuteIfBound();
}

void FVantorRuntimeBehaviour::OnStartRecording()
{
	FVantorRuntimeDelegates::OnCoreStartRecording.Broadcast();
	if (UVantorFunctions::IsAdditivelyRecording())
	{
		FVantorRuntimeDelegates::OnSetReviewMode.Broadcast(false);
		FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.Broadcast(false);
		bAdditiveTakeRunning = true;
	}
}

void FVantorRuntimeBehaviour::OnStopRecording(uint32 RecordingId)
{
	FVantorRuntimeDelegates::OnCoreStopRecording.Broadcast(RecordingId);
	if (bAdditiveTakeRunning)
	{
		FVantorRuntimeDelegates::OnSetReviewMode.Broadcast(true);
		FVantorIdentifier Id;
		Id.Identifier = RecordingId;
		FVantorRuntimeDelegates::OnStopAdditveRecording.Broadcast(TArray<FVantorIdentifier>{Id}, false);
	}
	bAdditiveTakeRunning = false;
	// A take stopped inside the core (remote control, capture messages) never passes the
	// library's stop, so the capture and the time step of the take are released here too.
	if (ViewportRecordingMediaCapture)
	{
		QueueVideoCaptureStop();
	}
	SyncManager.RestorePreviousTimestep();
}

// The stop hook may run inside the core's stop, under the core's lock, and stopping the capture
// waits for the render thread, whose capture frames ask the core: the game thread's queue stops it.
void FVantorRuntimeBehaviour::QueueVideoCaptureStop()
{
	if (bVideoCaptureStopQueued) return;
	bVideoCaptureStopQueued = true;
	AsyncTask(ENamedThreads::GameThread, [Self = this] {
		if (StaticInstance.Get() == Self) Self->FinishQueuedVideoCaptureStop();
	});
}

void FVantorRuntimeBehaviour::FinishQueuedVideoCaptureStop()
{
	if (bVideoCaptureStopQueued) StopVideoCapture();
}

void FVantorRuntimeBehaviour::OnStartRecordingPreRoll()
{
	FVantorRuntimeDelegates::OnVantorStartRecordingPreRoll.Broadcast();
}

void FVantorRuntimeBehaviour::OnGlobalConfigChanged()
{
	FVantorRuntimeDelegates::OnGlobalConfigChanged.Broadcast();
}

void FVantorRuntimeBehaviour::OnProjectSettingsChanged()
{
	FVantorRuntimeDelegates::OnProjectConfigChanged.Broadcast();
}

void FVantorRuntimeBehaviour::OnSnapshotDataChanged(uint32 SnapshotId)
{
	FVantorRuntimeDelegates::OnSnapshotDataChanged.Broadcast(SnapshotId);
}

void FVantorRuntimeBehaviour::OnRecordingDataChanged(uint32 RecordingId)
{
	FVantorRuntimeDelegates::OnRecordingDataChanged.Broadcast(RecordingId);
}

void FVantorRuntimeBehaviour::OnOverlaysModified()
{
	FVantorRuntimeDelegates::OnOverlaysModified.Broadcast();
}

void FVantorRuntimeBehaviour::OnPlatformSettingsChanged()
{
	FVantorRuntimeDelegates::OnPlatformSettingsChanged.ExecuteIfBound();
}

void FVantorRuntimeBehaviour::OnFocusSettingsChanged()
{
	FVantorRuntimeDelegates::OnFocusSettingsChanged.ExecuteIfBound();
}

void FVantorRuntimeBehaviour::OnAdditiveRecordingSettingsChanged()
{
	FVantorRuntimeDelegates::OnAdditiveRecordingSettingsChanged.ExecuteIfBound();
}

// The stop fires inside REC_StopRecording, under the core's lock; the dialog and the level save
// pump the editor, so they wait for the game thread's queue. The take is the one that stopped,
// not whichever is the last by the time the queue runs.
void FVantorRuntimeBehaviour::SetRecordingLevels(uint32 RecordingId)
{
	AsyncTask(ENamedThreads::GameThread, [Self = this, RecordingId] {
		if (StaticInstance.Get() == Self) Self->StoreRecordingLevel(RecordingId);
	});
}

void FVantorRuntimeBehaviour::StoreRecordingLevel(uint32 RecordingId)
{
	UWorld* World = GetCurrentWorld();
	if (!World) return;
	if (World->GetPathName().StartsWith(TEXT("/Temp/"), ESearchCase::IgnoreCase))
	{
		FMessageDialog::Open(EAppMsgType::Ok,
			FText::FromString(TEXT("You are trying to create a recording in a Temp level. Make sure you save the current level before moving forward.")));
		if (!FEditorFileUtils::SaveCurrentLevel())
		{
			UE_LOG(VantorLog, Warning, TEXT("Recording was created in a Temp level, not saving level into recording!"));
			return;
		}
		World = GetCurrentWorld();
	}
	Tessaly::RecordingLevels Levels;
	Tessaly::SceneObject Level;
	Level.Asset = FStringToCoreString(World->GetPathName());
	Levels.Levels.Add(Level);
	// The core rewrites the take's file without reporting it: the editors of a session get the new file.
	if (REC_SetRecordingLevels(static_cast<int32>(RecordingId), &Levels)) FVantorRuntimeDelegates::OnRecordingDataChanged.Broadcast(RecordingId);
}
