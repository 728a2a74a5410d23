#include "Windows/BindingsGUI.h"

#include "Widgets/Docking/SDockTab.h"

TSharedRef<SDockTab> FBindingsGUI::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	return SNew(SDockTab).TabRole(ETabRole::NomadTab);
}
