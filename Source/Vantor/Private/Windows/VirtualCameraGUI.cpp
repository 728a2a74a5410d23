#include "Windows/VirtualCameraGUI.h"

#include "Widgets/Docking/SDockTab.h"

TSharedRef<SDockTab> FVirtualCameraGUI::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	return SNew(SDockTab).TabRole(ETabRole::NomadTab);
}
