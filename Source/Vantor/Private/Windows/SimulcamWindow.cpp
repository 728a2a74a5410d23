#include "Windows/SimulcamWindow.h"

#include "CompositingElement.h"
#include "Widgets/Docking/SDockTab.h"

TSharedRef<SDockTab> FSimulcamWindow::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	return SNew(SDockTab).TabRole(ETabRole::NomadTab);
}

void FSimulcamWindow::SetMediaPlate(ACompositingElement* MediaPlate)
{
	WeakMediaPlate = MediaPlate;
}

ACompositingElement* FSimulcamWindow::GetMediaPlate() const
{
	return WeakMediaPlate.Get();
}
