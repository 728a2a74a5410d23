#include "LevelEditor.h"

#include "Widgets/Docking/SDockTab.h"

namespace
{
	const FName ViewportTabId(TEXT("LevelEditorViewport"));
}

void FLevelEditorModule::StartupModule()
{
	TabManager = MakeShared<FTabManager>();
	TabManager->RegisterTabSpawner(ViewportTabId, [this] { return SpawnViewportTab(); });
	TabManager->TryInvokeTab(ViewportTabId);
}

TSharedRef<SDockTab> FLevelEditorModule::SpawnViewportTab()
{
	TSharedRef<SDockTab> Tab = MakeShared<SDockTab>();
	ViewportTab = Tab;
	LevelViewport = MakeShared<SLevelViewport>();
	return Tab;
}

namespace UE::StandIn
{
	void CloseLevelViewportTab(FLevelEditorModule& LevelEditor)
	{
		LevelEditor.ViewportTab.Reset();
		LevelEditor.LevelViewport.Reset();
	}
}
