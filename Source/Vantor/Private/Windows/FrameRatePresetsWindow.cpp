#include "Windows/FrameRatePresetsWindow.h"

#include "Widgets/Docking/SDockTab.h"

TSharedRef<SDockTab> FFrameRatePresetsWindow::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	return SNew(SDockTab).TabRole(ETabRole::NomadTab);
}
