// FSnapshotSystem: the engine side of snapshots. Takes, retakes and restores them, decides
// whether going to one opens another level, and keeps a transient marker actor for every
// snapshot of the open level, at its camera pose and showing its thumbnail; moving a marker in
// the editor moves its snapshot. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"
#include "UObject/WeakObjectPtr.h"

class ASnapshotActor;
class FSceneInterface;

class VANTORRUNTIME_API FSnapshotSystem
{
public:
	// Follows the editor's map changes from now on.
	FSnapshotSystem();
	// The copy follows map changes too.
	FSnapshotSystem(const FSnapshotSystem& Other);
	FSnapshotSystem& operator=(const FSnapshotSystem& Other) = default;
	~FSnapshotSystem();

	// Show only the snapshots of the current level.
	bool IsFilteringSnapshots() const { return bFilteringSnapshots; }
	void ToggleFilter() { bFilteringSnapshots = !bFilteringSnapshots; }

	// A snapshot of the live camera in the open level (a never-saved level is saved first, or
	// named by none) with its thumbnail; broadcasts OnSnapshotCreated. 0 without a world.
	FVantorIdentifier TakeSnapshot();
	// The snapshot takes the live camera and settings again; its marker moves and re-renders.
	bool UpdateSnapshot(const FVantorIdentifier& ID);
	// Equips the snapshot and poses the sequence at its time; a profile asset gone from its path
	// is re-created on request. Refused while a take is under review; else the core's result.
	bool RestoreSnapshot(const FVantorIdentifier& ID);
	// True when the snapshot's level is open, or the user agreed to open it and it loaded.
	bool ChangeMapOnGoToSnapshot(const FVantorIdentifier& ID);
	// Reads the snapshot list again from the core (it loads no files), rebuilds the open level's
	// markers and broadcasts OnSnapshotsRefreshed: what to call after the core's snapshots were
	// reloaded.
	void Refresh();
	// Per tick: a changed id list refreshes everything; a marker gone rebuilds the markers.
	void Update();
	// The snapshot's marker in the open level; null for a snapshot of another level.
	ASnapshotActor* GetActor(const FVantorIdentifier& ID) const;
	const TArray<FVantorIdentifier>& GetSnapshotIDs() const { return SnapshotIDs; }

private:
	void FilterCurrentLevelSnapshotIDs();
	bool UpdateSnapshotIDs();
	void RefreshActorList();
	bool HasInvalidActors() const;
	ASnapshotActor* SpawnActor(const FVantorIdentifier& ID);
	void UpdateActor(ASnapshotActor* Actor, const FVantorIdentifier& ID, bool bForceRender);
	void UpdateSnapshotTransformFromActor(ASnapshotActor* Actor);
	void PreUpdateSceneCaptureContents(ASnapshotActor& Actor, FSceneInterface* Scene);
	void PostUpdateSceneCaptureContents(ASnapshotActor& Actor, FSceneInterface* Scene);
	void OnMapChange(uint32 MapChangeFlags);
	// Restore's second half for the lens, and for the camera with its format.
	bool RestoreLens(const FVantorIdentifier& ID, bool bLensFound, const FVantorAssetIdentifier& LensBefore);
	bool RestoreCamera(const FVantorIdentifier& ID, bool bCameraFound, const FVantorAssetIdentifier& CameraBefore, const FVantorIdentifier& FormatBefore);
	// The id whose marker is Actor; 0 for none.
	uint32 FindSnapshotOfActor(const ASnapshotActor* Actor) const;

	bool bFilteringSnapshots = false;
	TArray<FVantorIdentifier> SnapshotIDs;
	TArray<FVantorIdentifier> CurrentLevelSnapshotIDs;
	TMap<uint32, TWeakObjectPtr<ASnapshotActor>> SnapshotActors;
	uint32 CapturingSnapshotID = 0;
};
