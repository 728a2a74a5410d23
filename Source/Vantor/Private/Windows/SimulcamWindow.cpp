#include "Windows/SimulcamWindow.h"

#include "Widgets/Docking/SDockTab.h"

TSharedRef<SDockTab> FSimulcamWindow::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	return SNew(SDockTab).TabRole(ETabRole::NomadTab);
}
