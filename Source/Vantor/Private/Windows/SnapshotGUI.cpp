#include "Windows/SnapshotGUI.h"

#include "Widgets/Docking/SDockTab.h"

TSharedRef<SDockTab> FSnapshotGUI::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	return SNew(SDockTab).TabRole(ETabRole::NomadTab);
}
