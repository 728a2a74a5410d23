/*
 * Takes, updates and restores snapshots through the core, and keeps SnapshotIDs as a local list of
 * those it holds. Taking or updating one ends in Refresh, which rebuilds the list and tells
 * listeners. A snapshot records the package path of its level, which ChangeMapOnGoToSnapshot later
 * compares with the open level to decide whether to load another.
 */
#include "Snapshots/SnapshotSystem.h"

#include "Converters/CoreTextConverters.h"
#include "Engine/World.h"
#include "FileHelpers.h"
#include "Misc/MessageDialog.h"
#include "UObject/Package.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/SnapApi.h"

using namespace Tessaly::API;

namespace
{
	// The package path of the open level; empty without a world.
	FString CurrentLevelPath()
	{
		const UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
		return World ? World->GetOutermost()->GetName() : FString();
	}
}

FVantorIdentifier FSnapshotSystem::TakeSnapshot()
{
	FString LevelPath = CurrentLevelPath();
	// An unsaved level lives under /Temp/, a path that could not be opened again later.
	if (LevelPath.StartsWith(TEXT("/Temp/")))
	{
		FMessageDialog::Open(EAppMsgType::Ok,
			FText::FromString(TEXT("You are trying to create a snapshot in a Temp level. Make sure you save the current level before moving forward.")));
		if (FEditorFileUtils::SaveCurrentLevel())
		{
			// Saving gives the level a new package path, so it is read again.
			LevelPath = CurrentLevelPath();
		}
		else
		{
			UE_LOG(VantorLog, Warning, TEXT("Snapshot was created in a Temp level, not saving level into snapshot!"));
			// The snapshot is still taken, with no level; ChangeMapOnGoToSnapshot returns false
			// for it.
			LevelPath.Empty();
		}
	}
	Tessaly::SceneObject Level;
	Level.Asset = FStringToCoreString(LevelPath);
	FVantorIdentifier Snapshot;
	Snapshot.Identifier = SNAP_TakeSnapshot(&Level);
	// Identifier 0 means the core took no snapshot, so neither the list nor the listeners are
	// touched.
	if (Snapshot.Identifier == 0) return Snapshot;
	// Refreshed before the broadcast, so a listener already finds the new ID in SnapshotIDs.
	Refresh();
	FVantorRuntimeDelegates::OnSnapshotCreated.Broadcast(Snapshot.Identifier);
	return Snapshot;
}

bool FSnapshotSystem::UpdateSnapshot(const FVantorIdentifier& ID)
{
	if (!SNAP_RetakeData(ID.Identifier))
	{
		UE_LOG(VantorLog, Error, TEXT("Updating snapshot failed!"));
		return false;
	}
	Refresh();
	return true;
}

bool FSnapshotSystem::RestoreSnapshot(const FVantorIdentifier& ID)
{
	// Refused while a recording is under review.
	if (FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetReviewSequence().Identifier != 0)
	{
		UE_LOG(VantorLog, Warning, TEXT("Trying to restore to snapshot while in review mode! This will have no effect!"));
		return false;
	}
	// The call fills these three results; only its success is passed on.
	double MasterSequenceTime = 0.0;
	bool bLensFound = false;
	bool bCameraFound = false;
	return SNAP_RestoreSnapshot(ID.Identifier, &MasterSequenceTime, &bLensFound, &bCameraFound);
}

bool FSnapshotSystem::ChangeMapOnGoToSnapshot(const FVantorIdentifier& ID)
{
	Tessaly::SnapshotData Data;
	if (!SNAP_GetSnapshotData(ID.Identifier, &Data) || !FVantorRuntimeBehaviour::GetCurrentWorld()) return false;
	const FString LevelPath = CoreStringToFString(Data.SceneLocation.Asset);
	if (LevelPath.IsEmpty()) return false;
	// True means the snapshot's level is open, so no question is asked when it already is.
	if (LevelPath == CurrentLevelPath()) return true;
	const EAppReturnType::Type Answer = FMessageDialog::Open(EAppMsgType::YesNo,
		FText::FromString(TEXT("This snapshot was created in a level that is currently not open. Do you want to open it now?")));
	if (Answer != EAppReturnType::Yes) return false;
	FEditorFileUtils::SaveCurrentLevel();
	return FEditorFileUtils::LoadMap(LevelPath, false, true);
}

void FSnapshotSystem::Refresh()
{
	// Rebuilt from nothing in the core's index order, so deleted snapshots drop out.
	SnapshotIDs.Empty();
	const uint32 Count = SNAP_GetNumSnapshots();
	for (uint32 Index = 0; Index < Count; ++Index)
	{
		FVantorIdentifier Snapshot;
		Snapshot.Identifier = SNAP_GetSnapShotIDFromIndex(static_cast<int32>(Index));
		SnapshotIDs.Add(Snapshot);
	}
	FVantorRuntimeDelegates::OnSnapshotsRefreshed.Broadcast();
}
