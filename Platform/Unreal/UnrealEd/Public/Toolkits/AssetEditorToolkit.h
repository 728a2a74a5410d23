// FAssetEditorToolkit: the base of an asset editor. InitAssetEditor gives the editor a tab manager
// of its own, registers its tab spawners there, opens the layout's tabs and tells the asset editor
// subsystem; closing asks OnRequestClose with the reason, unregisters the spawners and releases
// the toolkit. Headless there are no menus or toolbars to build.
#pragma once

#include "Framework/Docking/TabManager.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "Toolkits/BaseToolkit.h"

class UObject;

class UNREALED_API FAssetEditorToolkit : public FBaseToolkit, public IAssetEditorInstance, public TSharedFromThis<FAssetEditorToolkit>
{
public:
	void InitAssetEditor(const EToolkitMode::Type Mode, const TSharedPtr<IToolkitHost>& InitToolkitHost, const FName AppIdentifier,
		const TSharedRef<FTabManager::FLayout>& StandaloneDefaultLayout, const bool bCreateDefaultStandaloneMenu, const bool bCreateDefaultToolbar,
		UObject* ObjectToEdit, const bool bInIsToolbarFocusable = false, const bool bInUseSmallToolbarIcons = false);

	void RegisterTabSpawners(const TSharedRef<FTabManager>& InTabManager) override;
	void UnregisterTabSpawners(const TSharedRef<FTabManager>& InTabManager) override;
	FText GetToolkitName() const override;

	FName GetEditorName() const override { return GetToolkitFName(); }
	bool CloseWindow(EAssetEditorCloseReason InCloseReason) override;

	void RegenerateMenusAndToolbars() {}
	TSharedPtr<FTabManager> GetTabManager() const { return TabManager; }
	FName GetToolkitContextFName() const { return AppIdentifier; }
	const TArray<UObject*>* GetObjectsCurrentlyBeingEdited() const { return &EditingObjects; }

protected:
	// False keeps the editor open.
	virtual bool OnRequestClose(EAssetEditorCloseReason /*InCloseReason*/) { return true; }
	virtual void OnClose() {}

	TSharedPtr<FTabManager> TabManager;
	TSharedPtr<FWorkspaceItem> AssetEditorTabsCategory;

private:
	FName AppIdentifier;
	TArray<UObject*> EditingObjects;
	bool bClosed = false;
};
