// FLevelEditorModule: the level editor, with its map-changed event, its tab manager and the
// level viewports of its viewport tab. It starts with the default layout: one viewport tab
// ("LevelEditorViewport") showing one level viewport.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "Modules/ModuleInterface.h"
#include "SLevelViewport.h"

class SDockTab;
class UWorld;

enum class EMapChangeType : uint8
{
	LoadMap,
	SaveMap,
	NewMap,
	TearDownWorld,
};

class FLevelEditorModule;

namespace UE::StandIn
{
	// The user closes the level editor's viewport tab, and its level viewports with it.
	UNREALED_API void CloseLevelViewportTab(FLevelEditorModule& LevelEditor);
}

class UNREALED_API FLevelEditorModule : public IModuleInterface
{
public:
	using FLevelEditorMapChangedEvent = TMulticastDelegate<void(UWorld*, EMapChangeType)>;

	void StartupModule() override;

	FLevelEditorMapChangedEvent& OnMapChanged() { return MapChangedEvent; }
	TSharedPtr<FTabManager> GetLevelEditorTabManager() const { return TabManager; }
	// Null while no viewport tab is open.
	TSharedPtr<SLevelViewport> GetFirstActiveLevelViewport() const { return LevelViewport; }

private:
	friend void UE::StandIn::CloseLevelViewportTab(FLevelEditorModule&);

	TSharedRef<SDockTab> SpawnViewportTab();

	FLevelEditorMapChangedEvent MapChangedEvent;
	TSharedPtr<FTabManager> TabManager;
	TSharedPtr<SDockTab> ViewportTab;
	TSharedPtr<SLevelViewport> LevelViewport;
};
