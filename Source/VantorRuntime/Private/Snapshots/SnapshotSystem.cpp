/*
 * Keeps the core's snapshots matched with marker actors in the open level, and takes, retakes and
 * restores snapshots through the SNAP_ calls. IDs flow from the core into SnapshotIDs, are
 * narrowed by level into CurrentLevelSnapshotIDs and end in SnapshotActors, the map from snapshot
 * ID to marker; Refresh runs these steps in that order because each reads the result of the one
 * before. Markers call back through delegates bound in UpdateActor: a moved marker writes its pose
 * into its snapshot, and a scene capture first puts the sequence at the snapshot's time. These
 * delegates hold raw pointers to the system, so the destructor has to unbind them.
 */
#include "Snapshots/SnapshotSystem.h"

#include "CameraProfile/VantorCameraProfile.h"
#include "Converters/CoreTextConverters.h"
#include "Converters/EquipmentConverters.h"
#include "Converters/SnapshotConverters.h"
#include "Editor.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "FileHelpers.h"
#include "Lenses/VantorLensProfile.h"
#include "Misc/MessageDialog.h"
#include "ObjectTools.h"
#include "Review/ReviewTools.h"
#include "Snapshots/SnapshotActor.h"
#include "Snapshots/SnapshotCameraView.h"
#include "UObject/Package.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/SnapApi.h"

using namespace Tessaly::API;

namespace
{
	// The package path of the open level; empty without a world.
	FString CurrentLevelPackage()
	{
		// The package name, such as /Game/Maps/Stage, and not the object path
		// /Game/Maps/Stage.Stage that GetPathName gives in the level comparisons below.
		const UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
		return World ? World->GetOutermost()->GetName() : FString();
	}

	// The key two levels match by, case-sensitively.
	FString SnapshotLevelKey(FString Path)
	{
		// Path is a copy, so the caller's string stays as it was. Both sides of a level comparison
		// have to pass through here, or two spellings of one level would not match.
		NormalizeLevelPath(Path);
		return Path;
	}

	bool SameSnapshotAsset(const FVantorAssetIdentifier& A, const FVantorAssetIdentifier& B)
	{
		// Number and path must both match: assets that share an identifier but lie at different
		// paths count as different, and a restore then equips the snapshot's one.
		return A.Identifier.Identifier == B.Identifier.Identifier && A.AssetPath.EqualTo(B.AssetPath);
	}

	// The core's record of a snapshot, read into one record kept for these reads (game thread
	// only): a refresh reads every snapshot's, and making and dropping a record each time (its
	// lens profile's hundreds of strings) costs more than the read. Null when there is none.
	const Tessaly::SnapshotData* ReadCoreSnapshot(const FVantorIdentifier& ID)
	{
		// Allocated once and never freed, so no destructor runs at shutdown. The next call
		// overwrites the record: use a returned pointer up before another snapshot is read.
		static Tessaly::SnapshotData& Record = *new Tessaly::SnapshotData();
		return SNAP_GetSnapshotData(ID.Identifier, &Record) ? &Record : nullptr;
	}

	// The level key of a snapshot's level asset path: that of the object path of its asset data,
	// empty when the asset is not in memory (the asset data then has no package or asset name).
	FString SnapshotLevelKeyOfAsset(const FString& Asset)
	{
		const FAssetData Level = VantorSnapshotConverters::AssetDataForObjectPath(Asset);
		return Level.PackageName.IsNone() || Level.AssetName.IsNone() ? FString() : SnapshotLevelKey(Level.GetObjectPathString());
	}

	// Where a missing profile asset is made: the folder of its path; false without a '/'.
	bool SnapshotAssetFolder(const FString& AssetPath, FString& OutFolder)
	{
		// Cuts at the last slash: /Game/Vantor/LensProfiles/Prime50 gives
		// /Game/Vantor/LensProfiles.
		return AssetPath.Split(TEXT("/"), &OutFolder, nullptr, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	}
}

FSnapshotSystem::FSnapshotSystem()
{
	// A raw binding does not notice when the system is deleted, which is why the destructor
	// removes it.
	FEditorDelegates::MapChange.AddRaw(this, &FSnapshotSystem::OnMapChange);
}

// Runs the default constructor first so that the copy registers its own map-change handler;
// assigning the members alone would not do that.
FSnapshotSystem::FSnapshotSystem(const FSnapshotSystem& Other) : FSnapshotSystem()
{
	*this = Other;
}

FSnapshotSystem::~FSnapshotSystem()
{
	FEditorDelegates::MapChange.RemoveAll(this);
	// A marker stays in its level after the system has gone: it must not call into it then.
	for (const TPair<uint32, TWeakObjectPtr<ASnapshotActor>>& Entry : SnapshotActors)
	{
		// Null for a marker that was destroyed while its entry stayed in the map.
		ASnapshotActor* Actor = Entry.Value.Get();
		if (!Actor) continue;
		// Only this system's own bindings are undone. UpdateActor leaves a bound delegate as it
		// is, so a marker in this map may still serve another system.
		if (Actor->OnPreUpdateSceneCaptureContents.IsBoundToObject(this)) Actor->OnPreUpdateSceneCaptureContents.Unbind();
		if (Actor->OnPostUpdateSceneCaptureContents.IsBoundToObject(this)) Actor->OnPostUpdateSceneCaptureContents.Unbind();
		if (Actor->OnPostEditMove.IsBoundToObject(this)) Actor->OnPostEditMove.Unbind();
	}
}

// The core makes the record and returns its ID; 0 means that nothing was taken, and the lists stay
// untouched. The broadcast comes last so that listeners find the lists and markers already up to
// date.
FVantorIdentifier FSnapshotSystem::TakeSnapshot()
{
	if (!FVantorRuntimeBehaviour::GetCurrentWorld()) return FVantorIdentifier();
	FString LevelPath = CurrentLevelPackage();
	// A level that was never saved lives under /Temp/, a path that is no use for finding it later.
	// Declining the save does not cancel the snapshot: it is taken with an empty level path.
	if (LevelPath.StartsWith(TEXT("/Temp/")))
	{
		FMessageDialog::Open(EAppMsgType::Ok,
			FText::FromString(TEXT("You are trying to create a snapshot in a Temp level. Make sure you save the current level before moving forward.")));
		if (FEditorFileUtils::SaveCurrentLevel())
		{
			// The save gave the level its package: that is the level the snapshot belongs to.
			LevelPath = CurrentLevelPackage();
		}
		else
		{
			UE_LOG(VantorLog, Warning, TEXT("Snapshot was created in a Temp level, not saving level into snapshot!"));
			LevelPath.Empty();
		}
	}
	Tessaly::SceneObject Level;
	Level.Asset = FStringToCoreString(LevelPath);
	const FVantorIdentifier Snapshot = FVantorIdentifier{SNAP_TakeSnapshot(&Level)};
	if (Snapshot.Identifier == 0) return Snapshot;
	SnapshotIDs.Add(Snapshot);
	// Refresh deals the markers out again afterwards. If the level filter does not accept the new
	// snapshot, this marker makes one too many and RefreshActorList destroys the surplus.
	SpawnActor(Snapshot);
	Refresh();
	FVantorRuntimeDelegates::OnSnapshotCreated.Broadcast(Snapshot.Identifier);
	return Snapshot;
}

// The core retakes the data under the same ID. The marker is updated here with a forced render
// because the pass in Refresh does not force one.
bool FSnapshotSystem::UpdateSnapshot(const FVantorIdentifier& ID)
{
	if (!SNAP_RetakeData(ID.Identifier))
	{
		UE_LOG(VantorLog, Error, TEXT("Updating snapshot failed!"));
		return false;
	}
	UpdateActor(GetActor(ID), ID, true);
	Refresh();
	return true;
}

// The result is the core's own: declining to create a missing lens or camera does not turn it
// false.
bool FSnapshotSystem::RestoreSnapshot(const FVantorIdentifier& ID)
{
	if (UVantorFunctions::IsReviewingSequence())
	{
		UE_LOG(VantorLog, Warning, TEXT("Trying to restore to snapshot while in review mode! This will have no effect!"));
		return false;
	}
	// Noted before the core's restore, which may change the equipment. RestoreLens and
	// RestoreCamera go back to these when the user declines a new asset or it cannot be made.
	const FVantorIdentifier FormatBefore = UVantorFunctions::GetEquippedFormat();
	const FVantorAssetIdentifier LensBefore = UVantorFunctions::GetEquippedLens();
	const FVantorAssetIdentifier CameraBefore = UVantorFunctions::GetEquippedCamera();
	double MasterSequenceTime = 0.0;
	bool bLensFound = false;
	bool bCameraFound = false;
	const bool bResult = SNAP_RestoreSnapshot(ID.Identifier, &MasterSequenceTime, &bLensFound, &bCameraFound);
	bool bModified = RestoreLens(ID, bLensFound, LensBefore);
	// The compound assignment evaluates the call in any case, so the camera is restored even when
	// the lens has already set the flag; a short-circuiting || would skip it.
	bModified |= RestoreCamera(ID, bCameraFound, CameraBefore, FormatBefore);
	// Both methods return true only after writing the record with SNAP_SetSnapshotData, so the
	// reload is left out when nothing was written.
	if (bModified) SNAP_ReloadSnapshots();

	FVantorPlayback& Playback = FVantorRuntimeBehaviour::GetInstance()->Playback;
	Playback.CloseSequenceAssetOpenedInEditor(UVantorFunctions::GetMasterSequence(), false);
	Playback.Update(0.0);
	// Jumps after lens and camera have been dealt with, to the time the core wrote; it stays 0.0
	// if the core wrote none.
	Playback.JumpToTime(MasterSequenceTime);
	if (Playback.IsActive()) Playback.Update(0.0);
	return bResult;
}

// Equips the snapshot's lens by the first way that works: the profile the core found, the asset at
// the recorded or default path, or a new asset made from the recorded settings once the user
// agrees. True tells the caller that the record was rewritten and the snapshots need a reload.
bool FSnapshotSystem::RestoreLens(const FVantorIdentifier& ID, bool bLensFound, const FVantorAssetIdentifier& LensBefore)
{
	Tessaly::SnapshotData Data;
	if (!SNAP_GetSnapshotData(ID.Identifier, &Data)) return false;
	if (bLensFound)
	{
		const FVantorAssetIdentifier Lens = CoreAssetIdentifierToFVantorAssetIdentifier(Data.Camera.LensProfile);
		if (!SameSnapshotAsset(UVantorFunctions::GetEquippedLens(), Lens)) UVantorFunctions::SetEquippedLens(Lens);
		return false;
	}
	const FLensProfileSettings Settings = LensProfileToLensProfileSettings(Data.Lens);
	// A record without an asset path is looked for by name in the default folder: Prime50 becomes
	// /Game/Vantor/LensProfiles/Prime50.
	const FString AssetPath = !Settings.ID.AssetPath.IsEmpty() ? Settings.ID.AssetPath.ToString() : TEXT("/Game/Vantor/LensProfiles/") + Settings.Name;
	if (const UVantorLensProfile* Asset = Cast<UVantorLensProfile>(StaticLoadObject(UVantorLensProfile::StaticClass(), nullptr, *AssetPath)))
	{
		UVantorFunctions::SetEquippedLens(Asset->ID);
		// The asset's own identifier may differ from the recorded one; the record takes it over so
		// that it points at the lens just equipped.
		Data.Camera.LensProfile = ToCoreAssetIdentifier(Asset->ID);
		SNAP_SetSnapshotData(ID.Identifier, &Data);
		return true;
	}
	const FString Question = FString::Printf(TEXT("Failed to find lens '%s' for snapshot.\nWould you like to create a new LensProfile and update the snapshot?"), *Settings.Name);
	// No and Cancel are treated alike: the lens from before the restore returns and the record
	// stays as it is.
	if (FMessageDialog::Open(EAppMsgType::YesNoCancel, FText::FromString(Question)) != EAppReturnType::Yes)
	{
		UVantorFunctions::SetEquippedLens(LensBefore);
		return false;
	}
	FString Folder;
	if (!SnapshotAssetFolder(AssetPath, Folder))
	{
		UE_LOG(VantorLog, Error, TEXT("Failed to find assetpath for LensProfile."));
		return false;
	}
	// A lens name may hold characters that an object name must not have. Only the asset name is
	// cleaned; the settings keep the name as recorded.
	const FString AssetName = ObjectTools::SanitizeObjectName(Settings.Name);
	// Executing an unbound delegate that returns a value is an error in the engine, so an unbound
	// one is treated like a failed creation.
	const UVantorLensProfile* Created = FVantorRuntimeDelegates::OnCreateLensProfileAsset.IsBound()
		? FVantorRuntimeDelegates::OnCreateLensProfileAsset.Execute(Settings, AssetName, Folder) : nullptr;
	if (!Created)
	{
		UE_LOG(VantorLog, Error, TEXT("Could not create the LensProfile '%s' in '%s'; the snapshot keeps its lens."), *AssetName, *Folder);
		UVantorFunctions::SetEquippedLens(LensBefore);
		return false;
	}
	UVantorFunctions::SetEquippedLens(Created->LensProfile.ID);
	// The settings are read back from the new asset, and the identifier below is taken from that
	// result, so both places in the record name the same asset.
	Data.Lens = LensProfileSettingsToLensProfile(Created->LensProfile);
	Data.Camera.LensProfile = Data.Lens.AssetIdentifier;
	SNAP_SetSnapshotData(ID.Identifier, &Data);
	return true;
}

// Follows the same three ways as RestoreLens, with the output format going along: in each branch
// that equips a camera the format is set after it.
bool FSnapshotSystem::RestoreCamera(const FVantorIdentifier& ID, bool bCameraFound, const FVantorAssetIdentifier& CameraBefore, const FVantorIdentifier& FormatBefore)
{
	// Read afresh because RestoreLens may just have rewritten the record; saving an older copy
	// below would undo its lens.
	Tessaly::SnapshotData Data;
	if (!SNAP_GetSnapshotData(ID.Identifier, &Data)) return false;
	const FVantorIdentifier Format = FVantorIdentifier{Data.Camera.OutputFormat};
	if (bCameraFound)
	{
		const FVantorAssetIdentifier Camera = CoreAssetIdentifierToFVantorAssetIdentifier(Data.Camera.CameraProfile);
		if (!SameSnapshotAsset(UVantorFunctions::GetEquippedCamera(), Camera)) UVantorFunctions::SetEquippedCamera(Camera);
		// Checked apart from the camera, since the same camera may be equipped with another
		// format.
		if (UVantorFunctions::GetEquippedFormat().Identifier != Format.Identifier) UVantorFunctions::SetEquippedFormat(Format);
		return false;
	}
	const FCameraProfileSettings Settings = CameraProfileToCameraProfileSettings(Data.CameraProfile);
	const FString AssetPath = !Settings.ID.AssetPath.IsEmpty() ? Settings.ID.AssetPath.ToString() : TEXT("/Game/Vantor/CameraProfiles/") + Settings.Name;
	if (const UVantorCameraProfile* Asset = Cast<UVantorCameraProfile>(StaticLoadObject(UVantorCameraProfile::StaticClass(), nullptr, *AssetPath)))
	{
		UVantorFunctions::SetEquippedCamera(Asset->ID);
		UVantorFunctions::SetEquippedFormat(Format);
		Data.Camera.CameraProfile = ToCoreAssetIdentifier(Asset->ID);
		SNAP_SetSnapshotData(ID.Identifier, &Data);
		return true;
	}
	const FString Question = FString::Printf(TEXT("Failed to find CameraProfile '%s' for snapshot.\nWould you like to create a new CameraProfile and update the snapshot?"), *Settings.Name);
	if (FMessageDialog::Open(EAppMsgType::YesNoCancel, FText::FromString(Question)) != EAppReturnType::Yes)
	{
		UVantorFunctions::SetEquippedCamera(CameraBefore);
		UVantorFunctions::SetEquippedFormat(FormatBefore);
		return false;
	}
	FString Folder;
	if (!SnapshotAssetFolder(AssetPath, Folder))
	{
		UE_LOG(VantorLog, Error, TEXT("Failed to find assetpath for CameraProfile."));
		return false;
	}
	const FString AssetName = ObjectTools::SanitizeObjectName(Settings.Name);
	const UVantorCameraProfile* Created = FVantorRuntimeDelegates::OnCreateCameraProfileAsset.IsBound()
		? FVantorRuntimeDelegates::OnCreateCameraProfileAsset.Execute(Settings, false, AssetName, Folder) : nullptr;
	if (!Created)
	{
		UE_LOG(VantorLog, Error, TEXT("Could not create the CameraProfile '%s' in '%s'; the snapshot keeps its camera."), *AssetName, *Folder);
		UVantorFunctions::SetEquippedCamera(CameraBefore);
		UVantorFunctions::SetEquippedFormat(FormatBefore);
		return false;
	}
	UVantorFunctions::SetEquippedCamera(Created->CameraProfile.ID);
	UVantorFunctions::SetEquippedFormat(Format);
	Data.CameraProfile = CameraProfileSettingsToCameraProfile(Created->CameraProfile);
	Data.Camera.CameraProfile = Data.CameraProfile.AssetIdentifier;
	SNAP_SetSnapshotData(ID.Identifier, &Data);
	return true;
}

// True means that the snapshot's level is open, either because it already was or because it has
// been loaded now. An unknown level, a path that is no map, a refusal and a failed load give
// false.
bool FSnapshotSystem::ChangeMapOnGoToSnapshot(const FVantorIdentifier& ID)
{
	const UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	if (!World || !IsValid(World->GetCurrentLevel())) return false;
	Tessaly::SnapshotData Data;
	SNAP_GetSnapshotData(ID.Identifier, &Data);
	const FString SnapshotLevel = SnapshotLevelKey(CoreStringToFString(Data.SceneLocation.Asset));
	if (SnapshotLevel.IsEmpty()) return false;
	if (SnapshotLevelKey(World->GetPathName()).Equals(SnapshotLevel, ESearchCase::CaseSensitive)) return true;
	// A level path from a snapshot file is only opened when it names a level.
	if (!FEditorFileUtils::IsMapPackageAsset(SnapshotLevel))
	{
		UE_LOG(VantorLog, Warning, TEXT("The snapshot's level '%s' is no level of this project; nothing is opened."), *SnapshotLevel);
		return false;
	}
	const EAppReturnType::Type Answer = FMessageDialog::Open(EAppMsgType::YesNo,
		FText::FromString(TEXT("This snapshot was created in a level that is currently not open. Do you want to open it now?")));
	if (Answer != EAppReturnType::Yes) return false;
	// Loading replaces the open level, so the save has to come first. The flags of LoadMap open
	// the map itself, not a template copy of it, and show progress.
	FEditorFileUtils::SaveCurrentLevel();
	return FEditorFileUtils::LoadMap(SnapshotLevel, false, true);
}

// Goes on to the filter and the markers even when the IDs are unchanged, because a reload can
// alter a snapshot's level or pose under the same ID.
void FSnapshotSystem::Refresh()
{
	// Also when called from outside, after the core's snapshots were reloaded.
	UpdateSnapshotIDs();
	FilterCurrentLevelSnapshotIDs();
	RefreshActorList();
	FVantorRuntimeDelegates::OnSnapshotsRefreshed.Broadcast();
}

// Does the full refresh only when the core's IDs differ from the list. If merely a marker has
// gone, for instance deleted by hand, the markers are dealt out again without the level filter and
// the broadcast.
void FSnapshotSystem::Update()
{
	if (UpdateSnapshotIDs())
	{
		Refresh();
	}
	else if (HasInvalidActors())
	{
		RefreshActorList();
	}
}

ASnapshotActor* FSnapshotSystem::GetActor(const FVantorIdentifier& ID) const
{
	const TWeakObjectPtr<ASnapshotActor>* Actor = SnapshotActors.Find(ID.Identifier);
	// Null both for a snapshot without an entry, such as one of another level, and for an entry
	// whose marker was destroyed.
	return Actor && Actor->IsValid() ? Actor->Get() : nullptr;
}

void FSnapshotSystem::FilterCurrentLevelSnapshotIDs()
{
	const UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	// Without a world the former list is kept, as RefreshActorList keeps its map.
	if (!World) return;
	CurrentLevelSnapshotIDs.Empty();
	const FString CurrentLevel = SnapshotLevelKey(World->GetPathName());
	// Only the level of each is needed: the core's records are read, not converted whole, and
	// each level path is looked up once (the project's snapshots share a few levels; the map
	// ignores case as the object search does).
	TMap<FString, FString> LevelKeys;
	for (const FVantorIdentifier& ID : SnapshotIDs)
	{
		const Tessaly::SnapshotData* Data = ReadCoreSnapshot(ID);
		const FString Asset = Data ? CoreStringToFString(Data->SceneLocation.Asset) : FString();
		const FString* Known = LevelKeys.Find(Asset);
		// With 200 snapshots in 3 levels the asset is looked up 3 times. The key is copied out of
		// the map, as a later Add may move the entries.
		const FString SnapshotLevel = Known ? *Known : LevelKeys.Add(Asset, SnapshotLevelKeyOfAsset(Asset));
		if (SnapshotLevel.Equals(CurrentLevel, ESearchCase::CaseSensitive)) CurrentLevelSnapshotIDs.Add(ID);
	}
}

// Returns whether the list changed, compared position by position: if it holds 4, 7, 9 and the
// core reports 4, 9, 7, two entries are rewritten and the result is true. A different count
// rebuilds the list.
bool FSnapshotSystem::UpdateSnapshotIDs()
{
	const int32 Count = static_cast<int32>(SNAP_GetNumSnapshots());
	if (Count == SnapshotIDs.Num())
	{
		bool bChanged = false;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const uint32 Id = SNAP_GetSnapShotIDFromIndex(Index);
			if (SnapshotIDs[Index].Identifier == Id) continue;
			SnapshotIDs[Index].Identifier = Id;
			bChanged = true;
		}
		return bChanged;
	}
	SnapshotIDs.Empty(Count);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		SnapshotIDs.Add(FVantorIdentifier{SNAP_GetSnapShotIDFromIndex(Index)});
	}
	return true;
}

// Gives markers to snapshots in the order they are found, whoever held them before; UpdateActor
// then sets pose, frame and picture anew. With 5 markers and 3 snapshots the last two markers are
// destroyed; with 2 markers and 5 snapshots, three are spawned.
void FSnapshotSystem::RefreshActorList()
{
	UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	if (!World) return;
	// Kept allocated: the same markers come back.
	SnapshotActors.Reset();
	int32 Found = 0;
	// Searches the level by class and not through the map, so markers left behind by an earlier
	// system are taken over as well.
	for (TActorIterator<ASnapshotActor> It(World, ASnapshotActor::StaticClass(), EActorIteratorFlags::OnlyActiveLevels | EActorIteratorFlags::SkipPendingKill); It; ++It)
	{
		ASnapshotActor* Actor = *It;
		if (Found < CurrentLevelSnapshotIDs.Num())
		{
			const FVantorIdentifier ID = CurrentLevelSnapshotIDs[Found];
			SnapshotActors.Add(ID.Identifier, Actor);
			UpdateActor(Actor, ID, false);
		}
		else
		{
			Actor->Destroy(false, true);
		}
		++Found;
	}
	for (int32 Index = Found; Index < CurrentLevelSnapshotIDs.Num(); ++Index)
	{
		SpawnActor(CurrentLevelSnapshotIDs[Index]);
	}
}

bool FSnapshotSystem::HasInvalidActors() const
{
	for (const TPair<uint32, TWeakObjectPtr<ASnapshotActor>>& Entry : SnapshotActors)
	{
		// An entry stored with a null marker after a failed spawn counts too, so the next Update
		// tries again.
		if (!Entry.Value.IsValid()) return true;
	}
	return false;
}

// An existing entry is returned as it is, even when its marker has gone. RefreshActorList
// therefore clears the map before it spawns.
ASnapshotActor* FSnapshotSystem::SpawnActor(const FVantorIdentifier& ID)
{
	if (const TWeakObjectPtr<ASnapshotActor>* Existing = SnapshotActors.Find(ID.Identifier)) return Existing->Get();
	UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	if (!World) return nullptr;
	// Transient in place of the transactional default: a marker is never saved with the level.
	AActor* Added = GEditor->AddActor(World->GetCurrentLevel(), ASnapshotActor::StaticClass(), UVantorFunctions::GetVantorTransform(), false, RF_Transient, true);
	ASnapshotActor* Actor = Cast<ASnapshotActor>(Added);
	SnapshotActors.Add(ID.Identifier, Actor);
	UpdateActor(Actor, ID, false);
	return Actor;
}

void FSnapshotSystem::UpdateActor(ASnapshotActor* Actor, const FVantorIdentifier& ID, bool bForceRender)
{
	if (!Actor)
	{
		UE_LOG(VantorLog, Error, TEXT("Cannot update snapshot actor! Actor is nullptr!"));
		return;
	}
	// The pose and the view are all it needs: the core's record is read, not converted whole.
	const Tessaly::SnapshotData* Data = ReadCoreSnapshot(ID);
	if (!Data)
	{
		UE_LOG(VantorLog, Error, TEXT("Could not access snapshot data from API!"));
		return;
	}
	const FTransform Pose(CoreQuaternionToFQuat(Data->CameraRotation), CoreVectorToFVector(Data->CameraPosition), FVector::OneVector);
	// Markers pass through here at each refresh, so a delegate is bound only while it is still
	// free.
	if (!Actor->OnPreUpdateSceneCaptureContents.IsBound()) Actor->OnPreUpdateSceneCaptureContents.BindRaw(this, &FSnapshotSystem::PreUpdateSceneCaptureContents);
	if (!Actor->OnPostUpdateSceneCaptureContents.IsBound()) Actor->OnPostUpdateSceneCaptureContents.BindRaw(this, &FSnapshotSystem::PostUpdateSceneCaptureContents);
	if (!Actor->OnPostEditMove.IsBound()) Actor->OnPostEditMove.BindRaw(this, &FSnapshotSystem::UpdateSnapshotTransformFromActor);
	Actor->SetActorTransform(Pose, false, nullptr, ETeleportType::None);
	// Without a view the marker keeps the frame it had; its thumbnail says why.
	if (const TOptional<FCameraView> View = SnapshotCameraView(*Data)) Actor->SetAspectRatio(View->AspectRatio());
	// Comes last so that pose and aspect ratio are in place when the picture is reloaded.
	Actor->ReloadBrushForSnapshot(ID, bForceRender);
}

// Searches the map backwards, from marker to ID. 0 can stand for "not found" because the core also
// returns it when no snapshot was taken.
uint32 FSnapshotSystem::FindSnapshotOfActor(const ASnapshotActor* Actor) const
{
	for (const TPair<uint32, TWeakObjectPtr<ASnapshotActor>>& Entry : SnapshotActors)
	{
		// The validity test keeps a null Actor from matching a dead entry, whose Get is null as
		// well.
		if (Entry.Value.IsValid() && Entry.Value.Get() == Actor) return Entry.Key;
	}
	return 0;
}

void FSnapshotSystem::UpdateSnapshotTransformFromActor(ASnapshotActor* Actor)
{
	const FVantorIdentifier ID = FVantorIdentifier{FindSnapshotOfActor(Actor)};
	if (ID.Identifier == 0) return;
	// The whole record is read because the whole record is written back; only position and
	// rotation change in between.
	FSnapshotData Data;
	if (!UVantorFunctions::GetSnapshotData(ID, Data))
	{
		UE_LOG(VantorLog, Error, TEXT("Could not access snapshot data!"));
		return;
	}
	const USceneComponent* Root = Actor->GetRootComponent();
	const FTransform Pose = Root ? Root->GetComponentTransform() : FTransform();
	Data.CameraPosition = Pose.GetLocation();
	Data.CameraRotation = Pose.GetRotation();
	if (!UVantorFunctions::SetSnapshotData(ID, Data))
	{
		UE_LOG(VantorLog, Error, TEXT("Could not save snapshot data!"));
	}
	// The picture still shows the view from the former pose, so a new render is forced.
	Actor->ReloadBrushForSnapshot(ID, true);
}

// Puts the level at the snapshot's moment in its master sequence just before the marker's capture.
// The remembered ID tells the post step whether there is anything to undo.
void FSnapshotSystem::PreUpdateSceneCaptureContents(ASnapshotActor& Actor, FSceneInterface*)
{
	// 0 for an actor that is no marker of this system: the export driver's poses its own level.
	CapturingSnapshotID = FindSnapshotOfActor(&Actor);
	if (CapturingSnapshotID == 0) return;
	FSnapshotData Data;
	UVantorFunctions::GetSnapshotData(FVantorIdentifier{CapturingSnapshotID}, Data);
	FVantorRuntimeBehaviour::GetInstance()->Playback.ForceUpdateToLevelTo(Data.MasterSequence.Get(), Data.MasterSequenceTime);
}

void FSnapshotSystem::PostUpdateSceneCaptureContents(ASnapshotActor&, FSceneInterface*)
{
	// Updates playback with no time elapsed, and only if the pre step moved the level. This relies
	// on the post step following the pre step of the same capture.
	if (CapturingSnapshotID != 0) FVantorRuntimeBehaviour::GetInstance()->Playback.Update(0.0);
}

// Clears the new map's markers first, so that Refresh spawns its own; the iterator in
// RefreshActorList skips the ones destroyed here.
void FSnapshotSystem::OnMapChange(uint32)
{
	UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	if (!World) return;
	for (TActorIterator<ASnapshotActor> It(World, ASnapshotActor::StaticClass(), EActorIteratorFlags::OnlyActiveLevels | EActorIteratorFlags::SkipPendingKill); It; ++It)
	{
		It->Destroy(false, true);
	}
	Refresh();
}
