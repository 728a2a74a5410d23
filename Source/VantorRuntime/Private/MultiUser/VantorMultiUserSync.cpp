// The senders of the multi-user integration and the files it copies between editors.
#include "MultiUser/VantorMultiUser.h"
#include "VantorMultiUserSend.h"

#include "Async/ParallelFor.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformFileManager.h"
#include "HAL/PlatformMisc.h"
#include "IConcertSession.h"
#include "Misc/DateTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorMultiUserFiles.h"
#include "VantorMultiUserFolders.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/CfgApi.h"
#include "Tessaly/API/RecApi.h"

using namespace Tessaly::API;

namespace Files = VantorMultiUserFiles;
namespace Folders = VantorMultiUserFolders;

namespace
{
	FString IdText(uint32 Id)
	{
		return FString::Printf(TEXT("%u"), Id);
	}

	// The files of Directory by name, as paths from the project folder ("Recordings/1_Take.rec").
	TArray<FString> ProjectPathsIn(const FString& Directory)
	{
		TArray<FString> Names;
		IFileManager::Get().FindFiles(Names, *Directory, true, false);
		Names.Sort();
		const FString Project = Folders::ProjectFolder();
		// Cuts everything up to and including the project folder, so a path means the same on
		// editors whose projects lie in different places. A directory outside the project folder
		// is kept whole.
		const int32 At = Directory.Find(Project);
		const FString Relative = (At == INDEX_NONE ? Directory : Directory.RightChop(At + Project.Len())) + TEXT("/");
		for (FString& Name : Names) Name = Relative + Name;
		return Names;
	}

	// A folder name not taken yet: Base, else Base-2, Base-3 ...
	FString UnusedFolder(const FString& Base)
	{
		// The backup names carry a time in whole seconds, so two syncs within one second would
		// share a folder; the second gets the suffix -2. A plain file of that name counts as taken
		// too, as no folder could be made there.
		IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
		FString Candidate = Base;
		for (int32 Suffix = 2; PlatformFile.DirectoryExists(*Candidate) || PlatformFile.FileExists(*Candidate); ++Suffix)
			Candidate = Base + FString::Printf(TEXT("-%d"), Suffix);
		return Candidate;
	}
}

// Takes the first variable that is set; both spellings of appdata are tried because names are
// case-sensitive on some platforms. With only HOME set to /home/user the root becomes
// /home/user/.config.
FString FVantorMultiUser::GetGlobalSettingsFile()
{
	FString Root;
	for (const TCHAR* Variable : {TEXT("appdata"), TEXT("APPDATA"), TEXT("XDG_CONFIG_HOME")})
	{
		Root = FPlatformMisc::GetEnvironmentVariable(Variable);
		if (!Root.IsEmpty()) break;
	}
	if (Root.IsEmpty())
	{
		const FString Home = FPlatformMisc::GetEnvironmentVariable(TEXT("HOME"));
		if (!Home.IsEmpty()) Root = Home + TEXT("/.config");
	}
	// Without any of them the core has no per-user folder; the working folder is no worse than the root.
	return Root.IsEmpty() ? FString(TEXT("Corvel/Vantor/GlobalSettings.cfg")) : Root + TEXT("/Corvel/Vantor/GlobalSettings.cfg");
}

// Sent from whichever editor the change was made on; the receivers accept it only from the
// operator, in OnVantorSyncDataEvent.
void FVantorMultiUser::OnGlobalConfigChanged()
{
	if (IsRunningMultiUser()) SendVantorGlobalSettings();
}

void FVantorMultiUser::OnProjectSettingsChanged()
{
	if (IsRunningMultiUser()) SendVantorProjectSettings();
}

void FVantorMultiUser::OnRecordingDataChanged(uint32 Id)
{
	if (!IsRunningMultiUser()) return;
	FVantorIdentifier Recording;
	Recording.Identifier = Id;
	// The file goes before the selection. Events arrive in the order sent, so the others have the
	// recording when they are told to select it.
	SendVantorSendRecordingFile({Recording});
	TArray<FVantorIdentifier> Selection;
	const bool bReview = IsUIInReviewMode(Selection);
	SendVantorSelectRecordingEvent(Selection, bReview);
}

void FVantorMultiUser::OnSnapshotDataChanged(uint32 Id)
{
	if (!IsRunningMultiUser()) return;
	FVantorIdentifier Snapshot;
	Snapshot.Identifier = Id;
	SendVantorSendSnapshotFile({Snapshot});
}

// Needs no session check, as SendToOthers does nothing without one. The receivers remember this
// editor as the owner of the take until its stop event or its disconnection.
void FVantorMultiUser::OnRecordingStart()
{
	SendRecordingEvent(true);
}

void FVantorMultiUser::OnRecordingStop(uint32)
{
	SendRecordingEvent(false);
}

// Location and rotation of the actor and of its camera component travel separately, so the
// receiver can apply both; scale is not sent.
void FVantorMultiUser::SendVantorCameraEvent(const FTransform& ActorTransform, const FTransform& ComponentTransform)
{
	FVantorCameraData Event;
	Event.CameraActorLocation = ActorTransform.GetTranslation();
	Event.CameraActorRotation = ActorTransform.GetRotation();
	Event.CameraComponentLocation = ComponentTransform.GetTranslation();
	Event.CameraComponentRotation = ComponentTransform.GetRotation();
	SendToOthers(Event);
}

void FVantorMultiUser::SendVantorGotSnapshotEvent(const FVantorIdentifier& SnapshotId)
{
	FVantorGotoSnapshotEvent Event;
	Event.SnapshotID = SnapshotId;
	SendToOthers(Event);
}

void FVantorMultiUser::SendVantorGotoHomeEvent()
{
	FVantorMessageEvent Event;
	Event.Message = EVantorMultiUserMessage::CameraToHome;
	SendToOthers(Event);
}

void FVantorMultiUser::SendVantorStopRecordingEvent()
{
	FVantorMessageEvent Event;
	Event.Message = EVantorMultiUserMessage::StopRecording;
	SendToOthers(Event);
}

void FVantorMultiUser::SendVantorSelectRecordingEvent(const TArray<FVantorIdentifier>& Recordings, bool bIsInReviewMode)
{
	FVantorRecordingEvent Event;
	Event.SelectedRecordings = Recordings;
	// Tells only of this editor's own take. bIsRecording means that a remote take is shown here,
	// so while B mirrors a take of A, a selection sent by B carries false and B does not become
	// the owner of that take.
	Event.bIsInReviewMode = bIsInReviewMode;
	// A selection sent during this editor's own take must not tell the others the take ended.
	Event.bIsRecording = REC_IsRecording() && !bIsRecording;
	SendToOthers(Event);
}

void FVantorMultiUser::SendRecordingEvent(bool bRecording)
{
	FVantorRecordingEvent Event;
	Event.bIsRecording = bRecording;
	SendToOthers(Event);
}

void FVantorMultiUser::SendVantorViewportEvent(bool bEnabled)
{
	FVantorViewportEvent Event;
	Event.bEnabled = bEnabled;
	SendToOthers(Event);
}

// Goes to all editors, but only the operator answers, and its answer reaches all of them as well.
void FVantorMultiUser::SendVantorProjectSettingsRequest()
{
	FVantorProjectEvent Request;
	Request.SyncType = EVantorMultiUserSyncType::ProjectSettingsSync;
	SendToOthers(Request);
}

// Sent to the whole session, not just to the editor that asked; the others recognise the repeat by
// SyncedAuthority.
void FVantorMultiUser::SendInitialSyncReceived()
{
	FVantorMessageEvent Event;
	Event.Message = EVantorMultiUserMessage::HasValidMUServer;
	SendToOthers(Event);
}

// Makes this editor follow the operator: from the first line on HasAuthority is false here unless
// the config names it the operator. The local recordings and snapshots are moved aside, not
// deleted, so that the operator's files do not mix with them.
void FVantorMultiUser::SendInitialSyncEvents()
{
	bHasValidServer = true;
	if (!IsRunningMultiUser()) return;
	FVantorProjectEvent Request;
	Request.SyncType = EVantorMultiUserSyncType::ProjectSync;
	SendToOthers(Request);
	IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	// The parent folders are made first; each sync then gets a folder of its own in them, so an
	// earlier backup is never overwritten.
	PlatformFile.CreateDirectoryTree(*Folders::RecordingsBackup());
	PlatformFile.CreateDirectoryTree(*Folders::SnapshotsBackup());
	MoveFilesInDirectory(Folders::Recordings(), UnusedFolder(Folders::RecordingsBackup() + TEXT("/Recordings[") + FDateTime::Now().ToString() + TEXT("]")));
	MoveFilesInDirectory(Folders::Snapshots(), UnusedFolder(Folders::SnapshotsBackup() + TEXT("/Snapshots[") + FDateTime::Now().ToString() + TEXT("]")));
	Request.SyncType = EVantorMultiUserSyncType::GlobalSettingsSync;
	SendToOthers(Request);
	// Ends this editor's own tracking; the operator's camera arrives through
	// OnVantorCameraDataEvent.
	UVantorFunctions::ShutdownTracking();
}

void FVantorMultiUser::SendServerStateToClients()
{
	if (!GetDefault<UVantorConfig>()->bIsCameraOperatorAndServer)
	{
		UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] We are trying to send the Server state from client, this in unexpected!"));
		return;
	}
	// The viewport state is on as soon as one Vantor viewport is active on the operator.
	SendVantorViewportEvent(!FVantorRuntimeBehaviour::GetInstance()->GetActiveVantorViewports().IsEmpty());
	TArray<FVantorIdentifier> Selection;
	const bool bReview = IsUIInReviewMode(Selection);
	SendVantorSelectRecordingEvent(Selection, bReview);
}

void FVantorMultiUser::SendVantorProject()
{
	FVantorSyncFileDataEvent Event;
	Event.SyncType = EVantorMultiUserSyncType::ProjectSync;
	// The receiver chooses what to reload by FileType, so the .rec files have to be marked as
	// recordings for the list to be read again there.
	GetFilesFromDirectory(Folders::Recordings(), Event.FileDatas, FString());
	for (FVantorFileData& Entry : Event.FileDatas)
		if (Entry.FilePath.EndsWith(TEXT(".rec"))) Entry.FileType = EVantorFileType::Recording;
	GetFilesFromDirectory(Folders::Snapshots(), Event.FileDatas, FString());
	for (FVantorFileData& Entry : Event.FileDatas)
		if (Entry.FileType == EVantorFileType::Other) Entry.FileType = EVantorFileType::Snapshot;
	SendToOthers(Event);
	// After the files, so that a reviewed recording is already on the other editors when its
	// selection arrives.
	SendServerStateToClients();
}

void FVantorMultiUser::SendVantorGlobalSettings()
{
	FVantorSyncFileDataEvent Event;
	Event.SyncType = EVantorMultiUserSyncType::GlobalSettingsSync;
	// Nothing is sent when the file cannot be read. The entry holds this editor's own path, which
	// the receiver does not use: it writes to the place its own environment gives.
	if (GetFileData(GetGlobalSettingsFile(), Event.FileDatas)) SendToOthers(Event);
}

void FVantorMultiUser::SendVantorProjectSettings()
{
	FVantorSyncFileDataEvent Event;
	Event.SyncType = EVantorMultiUserSyncType::ProjectSettingsSync;
	if (GetFileData(Folders::ProjectSettingsFile(), Event.FileDatas)) SendToOthers(Event);
}

// A take is stored either as one file named by its number, such as 7.rec, or as files that begin
// with the number and an underscore, such as 7_Take.rec. The first form is looked for first and
// ends the search for that take.
void FVantorMultiUser::SendVantorSendRecordingFile(const TArray<FVantorIdentifier>& Recordings)
{
	FVantorSyncFileDataEvent Event;
	Event.SyncType = EVantorMultiUserSyncType::ProjectSync;
	for (const FVantorIdentifier& Recording : Recordings)
	{
		const FString Id = IdText(Recording.Identifier);
		const FString Single = Folders::Recordings() + TEXT("/") + Id + TEXT(".rec");
		if (FPaths::FileExists(Single))
		{
			FVantorFileData Entry;
			Entry.FilePath = FString(TEXT("Recordings/")) + Id + TEXT(".rec");
			FFileHelper::LoadFileToArray(Entry.FileData, *Single);
			Entry.FileType = EVantorFileType::Recording;
			Entry.ID = Recording;
			Event.FileDatas.Add(MoveTemp(Entry));
			continue;
		}
		// Only the files of this take are read.
		for (const FString& Path : ProjectPathsIn(Folders::Recordings()))
		{
			// The underscore belongs to the test: with the bare number, take 1 would also collect
			// 10_Take.rec.
			if (!Path.StartsWith(FString(TEXT("Recordings/")) + Id + TEXT("_"))) continue;
			FVantorFileData Entry;
			Entry.FilePath = Path;
			FFileHelper::LoadFileToArray(Entry.FileData, *(Folders::ProjectFolder() + Path));
			// The number lets the receiver find and remove the copies that this file replaces,
			// even if the take was renamed.
			Entry.ID = Recording;
			Entry.FileType = FPaths::GetExtension(Entry.FilePath).Equals(TEXT("rec"), ESearchCase::IgnoreCase) ? EVantorFileType::Recording : EVantorFileType::Other;
			Event.FileDatas.Add(MoveTemp(Entry));
		}
	}
	SendToOthers(Event);
}

void FVantorMultiUser::SendVantorSendSnapshotFile(const TArray<FVantorIdentifier>& Snapshots)
{
	FVantorSyncFileDataEvent Event;
	Event.SyncType = EVantorMultiUserSyncType::ProjectSync;
	for (const FVantorIdentifier& Snapshot : Snapshots)
	{
		FVantorFileData Entry;
		Entry.FilePath = FString(TEXT("Snapshots/")) + IdText(Snapshot.Identifier) + TEXT(".snap");
		// A snapshot that was deleted here loads nothing, and the entry without bytes makes the
		// receivers delete theirs. ID is not filled in, because the receiver reads a non-zero one
		// as the number of a recording and would remove files of that recording.
		FFileHelper::LoadFileToArray(Entry.FileData, *(Folders::Snapshots() + TEXT("/") + IdText(Snapshot.Identifier) + TEXT(".snap")));
		Entry.FileType = EVantorFileType::Snapshot;
		Event.FileDatas.Add(MoveTemp(Entry));
	}
	SendToOthers(Event);
}

// Works in two passes: worker threads write the temporaries, then this thread moves them into
// place, deletes what was replaced and notes what to reload.
void FVantorMultiUser::HandleProjectSyncData(const FVantorSyncFileDataEvent& Event)
{
	bool bReloadSnapshots = false;
	bool bReloadRecordings = false;
	const FString Project = Folders::ProjectFolder();
	// Has to agree with the three checks of the second pass. An entry let through here but skipped
	// there would leave its temporary behind; one refused here but accepted there would have
	// nothing to move.
	const auto WillBeWritten = [this](const FVantorFileData& Entry) {
		return Folders::IsSynchronisedPath(Entry.FilePath) && !UnmovedFiles.Contains(Entry.FilePath) && !Entry.FileData.IsEmpty();
	};
	// The files are written side by side, as one thread is handed the kernel's fresh pages slowly;
	// each then takes its place in the order the event has them.
	TArray<FString> Temporaries;
	// Sized before the threads start, so each writes its own element and the array does not move
	// under them. ParallelFor returns when all are done.
	Temporaries.SetNum(Event.FileDatas.Num());
	ParallelFor(Event.FileDatas.Num(), [&Event, &Temporaries, &Project, &WillBeWritten](int32 Index) {
		const FVantorFileData& Entry = Event.FileDatas[Index];
		if (WillBeWritten(Entry)) Temporaries[Index] = Files::WriteTemporaryBeside(Entry.FileData, Project + Entry.FilePath);
	}, EParallelForFlags::Unbalanced);
	for (int32 Index = 0; Index < Event.FileDatas.Num(); ++Index)
	{
		const FVantorFileData& Entry = Event.FileDatas[Index];
		if (!Folders::IsSynchronisedPath(Entry.FilePath))
		{
			UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Skipped the received file \"%s\": it is not a file of Recordings/ or Snapshots/"), *Entry.FilePath);
			continue;
		}
		if (UnmovedFiles.Contains(Entry.FilePath))
		{
			UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Kept this editor's \"%s\": it could not be backed up, so the received copy is not written"), *Entry.FilePath);
			continue;
		}
		if (Entry.FileData.IsEmpty())
		{
			// An entry without bytes stands for a file that is gone at the sender.
			IFileManager::Get().Delete(*(Project + Entry.FilePath));
		}
		else
		{
			// The older copies of the recording go only once the new one is whole on the disk.
			if (!Files::MoveIntoPlace(Temporaries[Index], Project + Entry.FilePath)) continue;
			// Example: 7_New.rec arrives with the number 7. If this editor has 7.rec, that file is
			// the old copy and goes; otherwise the files starting with 7_ are searched.
			if (Entry.ID.Identifier != 0)
			{
				const FString Id = IdText(Entry.ID.Identifier);
				const FString Single = FString(TEXT("Recordings/")) + Id + TEXT(".rec");
				if (FPaths::FileExists(Project + Single))
				{
					if (Single != Entry.FilePath) IFileManager::Get().Delete(*(Project + Single));
				}
				else
				{
					// Comparing the extensions keeps the other files of the take: when 7_New.rec
					// arrives, 7_Old.rec goes and a 7_Old.wav stays.
					for (const FString& Old : ProjectPathsIn(Folders::Recordings()))
						if (Old != Entry.FilePath && Old.StartsWith(FString(TEXT("Recordings/")) + Id + TEXT("_")) &&
							FPaths::GetExtension(Old).Equals(FPaths::GetExtension(Entry.FilePath), ESearchCase::IgnoreCase))
							IFileManager::Get().Delete(*(Project + Old));
				}
			}
		}
		// Reached only by files that were put in place or deleted, as skipped and failed ones
		// continue above. Reloading waits until after the loop and so happens once per event, not
		// once per file.
		bReloadSnapshots |= Entry.FileType == EVantorFileType::Snapshot;
		bReloadRecordings |= Entry.FileType == EVantorFileType::Recording;
	}
	if (bReloadSnapshots)
	{
		UVantorFunctions::ReloadSnapshots();
		FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.Refresh();
	}
	if (bReloadRecordings)
	{
		UVantorFunctions::ReloadRecordings();
		// Picked up by the next call of RecordingsModified.
		bRecordingsModified = true;
	}
}

// The core's writer may be renaming an older state into place: once it is done, the received file
// goes there and nothing writes over it before the core loads it.
void FVantorMultiUser::WaitForTheCoresSettingsWrites()
{
	Tessaly::API::CFG_ForceSaveAll(false);
}

// Uses the first entry, as the sender puts in one. The order matters: wait for pending writes,
// replace the file, then load it. Without bytes, or when the write fails, the file already here is
// loaded instead, and the listeners are told in either case.
void FVantorMultiUser::HandleGlobalSettingsSyncData(const FVantorSyncFileDataEvent& Event)
{
	if (Event.FileDatas.IsEmpty()) return;
	WaitForTheCoresSettingsWrites();
	const FString File = GetGlobalSettingsFile();
	if (!Event.FileDatas[0].FileData.IsEmpty()) Files::WriteWholeFile(Event.FileDatas[0].FileData, File);
	UVantorFunctions::LoadGlobalConfigFrom(File);
	FVantorRuntimeDelegates::OnGlobalSettingsSync.Broadcast();
}

void FVantorMultiUser::HandleProjectSettingsSyncData(const FVantorSyncFileDataEvent& Event)
{
	if (Event.FileDatas.IsEmpty()) return;
	WaitForTheCoresSettingsWrites();
	if (!Event.FileDatas[0].FileData.IsEmpty()) Files::WriteWholeFile(Event.FileDatas[0].FileData, Folders::ProjectSettingsFile());
	UVantorFunctions::LoadProjectSettingsFrom(Folders::ProjectSettingsFile());
	FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
	// The home location belonged to the settings just replaced, so it starts from zero again. If
	// the new settings give no master sequence, the one still open in the editor is closed.
	Behaviour->SetHomeActorLocation(UVantorFunctions::GetZeroLocation());
	if (!UVantorFunctions::GetMasterSequence()) Behaviour->Playback.CloseSequenceAssetOpenedInEditor(nullptr, true);
}

// Appends to Out and keeps what is there; an empty Extension takes files of every kind.
void FVantorMultiUser::GetFilesFromDirectory(const FString& Directory, TArray<FVantorFileData>& Out, const FString& Extension) const
{
	const FString Project = Folders::ProjectFolder();
	TArray<FString> Paths = ProjectPathsIn(Directory);
	if (!Extension.IsEmpty()) Paths.RemoveAll([&Project, &Extension](const FString& Path) { return !(Project + Path).EndsWith(Extension); });
	// All elements are added before the threads start, since growing the array during the loop
	// would move it under them. With 3 entries present and 2 paths, the threads fill elements 3
	// and 4.
	const int32 First = Out.AddDefaulted(Paths.Num());
	// Side by side: reading a large project into fresh memory is bound by how fast one thread is
	// handed new pages, not by the disk.
	ParallelFor(Paths.Num(), [&Out, &Paths, &Project, First](int32 Index) {
		FVantorFileData& Entry = Out[First + Index];
		Entry.FilePath = Paths[Index];
		FFileHelper::LoadFileToArray(Entry.FileData, *(Project + Paths[Index]));
	}, EParallelForFlags::Unbalanced);
}

bool FVantorMultiUser::GetFileData(const FString& Path, TArray<FVantorFileData>& Out) const
{
	FVantorFileData Entry;
	Entry.FilePath = Path;
	const bool bRead = FFileHelper::LoadFileToArray(Entry.FileData, *Path);
	// The entry is added even when reading failed, so callers have to go by the return value, not
	// by whether Out is empty.
	Out.Add(MoveTemp(Entry));
	return bRead;
}

void FVantorMultiUser::MoveFilesInDirectory(const FString& From, const FString& To)
{
	IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	PlatformFile.CreateDirectoryTree(*To);
	TArray<FString> Names;
	IFileManager::Get().FindFiles(Names, *From, true, false);
	// Gives the same form as a received FilePath, e.g. "Recordings/7_A.rec", since
	// HandleProjectSyncData looks the path up in UnmovedFiles. From has to begin with the project
	// folder for that.
	const FString Relative = From.RightChop(Folders::ProjectFolder().Len()) + TEXT("/");
	for (const FString& Name : Names)
	{
		// MoveFile takes the destination first. A file that fails to move is noted, because a
		// received copy of the same name would otherwise overwrite the only copy of it.
		if (PlatformFile.MoveFile(*(To + TEXT("/") + Name), *(From + TEXT("/") + Name))) continue;
		UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Could not move \"%s\" to the backup folder %s; it stays and is not replaced"), *(From + TEXT("/") + Name), *To);
		UnmovedFiles.Add(Relative + Name);
	}
}

// The selection and the result are independent: OutSelection holds the reviewed recording or
// nothing, with identifier 0 meaning none, while the result tells whether the UI is in review
// mode. Earlier contents of OutSelection are dropped.
bool FVantorMultiUser::IsUIInReviewMode(TArray<FVantorIdentifier>& OutSelection) const
{
	OutSelection.Empty();
	const FVantorIdentifier Reviewed = FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetReviewSequence();
	if (Reviewed.Identifier != 0) OutSelection.Add(Reviewed);
	return UVantorFunctions::IsUIInReviewMode();
}
