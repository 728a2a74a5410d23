// FLevelEditorModule: the level editor, with its map-changed event, its tab manager, the
// extenders of its Window menu and toolbar, its viewport types and the viewport pane of its
// viewport tab. It starts with the default layout: one viewport tab ("LevelEditorViewport")
// whose one pane shows a level viewport. Each viewport type's activation command is mapped on
// the pane's level viewport and switches the pane to that type, or back when it shows it.
#pragma once

#include "CoreMinimal.h"
#include "EditorViewportTypeDefinition.h"
#include "Framework/Commands/InputChord.h"
#include "Framework/Docking/TabManager.h"
#include "Framework/MultiBox/MultiBoxExtender.h"
#include "ILevelEditor.h"
#include "ILevelViewportLayoutEntity.h"
#include "Modules/ModuleInterface.h"
#include "SLevelViewport.h"

class SDockTab;
class SWidget;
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
	// The level editor's Window menu (its "WindowLayout" section) and its toolbar (its "Settings"
	// section), built with the extenders registered now, as the editor builds them when opened.
	UNREALED_API TSharedRef<SWidget> MakeLevelEditorWindowMenu(FLevelEditorModule& LevelEditor);
	UNREALED_API TSharedRef<SWidget> MakeLevelEditorToolBar(FLevelEditorModule& LevelEditor);
	// The user presses a chord while the focused viewport pane has the keyboard focus; whether a
	// command of its level viewport took it.
	UNREALED_API bool PressChordInFocusedLevelViewport(FLevelEditorModule& LevelEditor, const FInputChord& Chord);
}

class UNREALED_API FLevelEditorModule : public IModuleInterface, public ILevelEditor
{
public:
	using FLevelEditorMapChangedEvent = TMulticastDelegate<void(UWorld*, EMapChangeType)>;

	FLevelEditorModule();
	void StartupModule() override;
	void ShutdownModule() override;

	FLevelEditorMapChangedEvent& OnMapChanged() { return MapChangedEvent; }
	TSharedPtr<FTabManager> GetLevelEditorTabManager() const { return TabManager; }
	// Null while no viewport tab is open.
	TSharedPtr<SLevelViewport> GetFirstActiveLevelViewport() const;
	TSharedPtr<ILevelViewportLayoutEntity> GetActiveViewportInterface() override { return ActivePane; }
	TSharedPtr<ILevelEditor> GetFirstLevelEditor() { return ThisAsLevelEditor; }

	TSharedPtr<FExtensibilityManager> GetMenuExtensibilityManager() const { return MenuExtensibilityManager; }
	TSharedPtr<FExtensibilityManager> GetToolBarExtensibilityManager() const { return ToolBarExtensibilityManager; }

	void RegisterViewportType(FName InLayoutName, const FViewportTypeDefinition& InDefinition);
	// A pane that shows the type goes back to a level viewport.
	void UnregisterViewportType(FName InLayoutName);

private:
	friend void UE::StandIn::CloseLevelViewportTab(FLevelEditorModule&);

	TSharedRef<SDockTab> SpawnViewportTab();
	void SetActivePane(const TSharedPtr<ILevelViewportLayoutEntity>& Pane);
	void MapViewportType(FName TypeName, const FViewportTypeDefinition& Definition);
	void ToggleViewportType(FName TypeName);

	FLevelEditorMapChangedEvent MapChangedEvent;
	TSharedPtr<FTabManager> TabManager;
	TSharedPtr<SDockTab> ViewportTab;
	TSharedPtr<ILevelViewportLayoutEntity> ActivePane;
	TSharedPtr<FExtensibilityManager> MenuExtensibilityManager;
	TSharedPtr<FExtensibilityManager> ToolBarExtensibilityManager;
	TArray<TPair<FName, FViewportTypeDefinition>> ViewportTypes;
	// The module object is not owned by a shared pointer; this one hands it out without owning it.
	TSharedPtr<ILevelEditor> ThisAsLevelEditor;
};
