// The editor module: registers the plug-in's face in the editor at start-up (the style set, the
// profile assets' actions, the dock tabs) and removes all of it again at shut-down.
#pragma once

#include "Core/CoreLogTicker.h"
#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "Modules/ModuleInterface.h"
#include "Textures/SlateIcon.h"

class FExtender;
class FMenuBuilder;
class FToolBarBuilder;
class FUICommandList;
class IAssetTypeActions;
class IEditorViewportLayoutEntity;
class ILevelEditor;
class SWidget;
struct FAssetEditorViewportConstructionArgs;

// The asset-menu category bit of "Vantor", which the profile factories answer with.
extern uint32 VantorAssetCategory;

// Exported with its type information, so the tests can reach the module's commands.
class VANTOR_API FVantorModule : public IModuleInterface
{
public:
	void StartupModule() override;
	void ShutdownModule() override;

	// The module's commands mapped to its handlers; set at start-up.
	TSharedPtr<FUICommandList> GetPluginCommands() const { return PluginCommands; }

	// The factory of the "Vantor Viewport" type: a level-editor pane showing the virtual camera.
	static TSharedRef<IEditorViewportLayoutEntity> SpawnViewportLayout(const FAssetEditorViewportConstructionArgs& ConstructionArgs, TSharedPtr<ILevelEditor> LevelEditor);

	// Each frame a plug-in viewport is active, before it is activated: preview viewports
	// re-apply the plug-in's colour configuration.
	static FSimpleMulticastDelegate OnVantorViewportUpkeep;

	// Each plug-in viewport's HUD shows the current application mode again.
	static FSimpleMulticastDelegate OnVantorHUDConfigurationChanged;

private:
	// The Window sub-menu, the toolbar combo and the tool-menus combo all open this menu.
	void AddWindowLayoutMenuEntry(FMenuBuilder& MenuBuilder);
	void AddToolbarButton(FToolBarBuilder& ToolBarBuilder);
	TSharedRef<SWidget> MakeMenuContent(TSharedPtr<FUICommandList> CommandList);
	void BuildToolbarMenu(FMenuBuilder& MenuBuilder);
	void RegisterMenus();
	FSlateIcon GetMenuIcon() const;
	void RegisterLevelEditorExtenders();
	// The level editor's menus and the tool menus call into this module until they are removed.
	void UnregisterLevelEditorExtenders();
	void RegisterViewportType();
	void UnregisterViewportType();
	void RegisterPropertyLayouts();
	void UnregisterPropertyLayouts();
	void RegisterTrackEditor();
	void UnregisterTrackEditor();

	void MapPluginCommands();
	void OnOpenPluginWindow();
	void OnOpenSetupWindow();
	void OnOpenFrameRatePresetsWindow();
	void OnOpenSnapshotWindow();
	void OnOpenBindingWindow();
	// The first Simulcam set-up step still missing, else the Simulcam tab.
	void OnOpenSimulcamWindow();
	void OnImportUnrealLens();
	void RegisterAssetTypeActions(const TSharedRef<IAssetTypeActions>& Action);
	void UnregisterAssetTypeActions();
	void RegisterTabSpawners();
	void UnregisterTabSpawners();
	// Before the style set goes: the plug-in's open tabs and the behaviour that paints them.
	void CloseTabsAndReleaseBehaviour();
	void StopTrackingStillRunning();
	void OnExit();

	TSharedRef<SDockTab> OnSpawnMainTab(const FSpawnTabArgs& Args);
	TSharedRef<SDockTab> OnSpawnSetupTab(const FSpawnTabArgs& Args);
	TSharedRef<SDockTab> OnSpawnFrameRatePresetsTab(const FSpawnTabArgs& Args);
	TSharedRef<SDockTab> OnSpawnSnapshotsTab(const FSpawnTabArgs& Args);
	TSharedRef<SDockTab> OnSpawnBindingsTab(const FSpawnTabArgs& Args);
	TSharedRef<SDockTab> OnSpawnSimulcamTab(const FSpawnTabArgs& Args);

	TSharedPtr<FUICommandList> PluginCommands;
	TArray<TSharedRef<IAssetTypeActions>> AssetTypeActions;
	FDelegateHandle ExitHandle;
	TSharedPtr<FExtender> MenuExtender;
	TSharedPtr<FExtender> ToolbarExtender;
	FDelegateHandle TrackEditorHandle;
	TUniquePtr<FCoreLogTicker> CoreLogTicker;
};
