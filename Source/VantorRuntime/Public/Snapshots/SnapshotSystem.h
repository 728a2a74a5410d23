// The snapshots of the camera set-up and their marker actors.
#pragma once

#include "CoreMinimal.h"

class VANTORRUNTIME_API FSnapshotSystem
{
public:
	// Show only the snapshots of the current level.
	bool IsFilteringSnapshots() const { return bFilterSnapshots; }
	void ToggleFilter() { bFilterSnapshots = !bFilterSnapshots; }

private:
	bool bFilterSnapshots = false;
};
