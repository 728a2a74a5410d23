// The snapshots of the camera set-up: taking them in the open level, their level checks and
// the list the editor shows.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"

class VANTORRUNTIME_API FSnapshotSystem
{
public:
	// Show only the snapshots of the current level.
	bool IsFilteringSnapshots() const { return bFilterSnapshots; }
	void ToggleFilter() { bFilterSnapshots = !bFilterSnapshots; }

	// A snapshot of the live camera in the open level (a never-saved level is saved first, or
	// named by none); broadcasts OnSnapshotCreated. 0 when the core takes none.
	FVantorIdentifier TakeSnapshot();
	// The snapshot takes the live camera and settings again.
	bool UpdateSnapshot(const FVantorIdentifier& ID);
	// Refused while a take is under review.
	bool RestoreSnapshot(const FVantorIdentifier& ID);
	// True when the snapshot's level is open, or the user agreed to open it and it loaded.
	bool ChangeMapOnGoToSnapshot(const FVantorIdentifier& ID);
	const TArray<FVantorIdentifier>& GetSnapshotIDs() const { return SnapshotIDs; }

private:
	void Refresh();

	bool bFilterSnapshots = false;
	TArray<FVantorIdentifier> SnapshotIDs;
};
