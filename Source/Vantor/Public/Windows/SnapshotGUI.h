// The state of the snapshots window, which lives as long as the editor behaviour, not as long as its tab.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"

class SDockTab;
class SWidget;

class VANTOR_API FSnapshotGUI
{
public:
	// The window's dock tab, built afresh each time the tab opens.
	TSharedRef<SDockTab> SpawnTab(const FSpawnTabArgs& Args);
	// The "Snapshots" section, which the snapshots tab and the operator window show.
	TSharedRef<SWidget> BuildSnapshotsSection();
};
