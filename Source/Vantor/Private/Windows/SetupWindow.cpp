#include "Windows/SetupWindow.h"

#include "Widgets/Docking/SDockTab.h"

TSharedRef<SDockTab> FSetupWindow::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	return SNew(SDockTab).TabRole(ETabRole::NomadTab);
}
