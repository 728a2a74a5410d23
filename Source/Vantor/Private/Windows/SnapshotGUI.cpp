#include "Windows/SnapshotGUI.h"

#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SQuillSection.h"

TSharedRef<SDockTab> FSnapshotGUI::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	return SNew(SDockTab).TabRole(ETabRole::NomadTab);
}

TSharedRef<SWidget> FSnapshotGUI::BuildSnapshotsSection()
{
	return SNew(Quill::Section).Title(TEXT("Snapshots"));
}
