#include "Toolkits/AssetEditorToolkit.h"

#include "Editor.h"
#include "Toolkits/ToolkitManager.h"
#include "UObject/Object.h"

void FAssetEditorToolkit::InitAssetEditor(const EToolkitMode::Type Mode, const TSharedPtr<IToolkitHost>& InitToolkitHost, const FName InAppIdentifier,
	const TSharedRef<FTabManager::FLayout>& StandaloneDefaultLayout, const bool, const bool, UObject* ObjectToEdit, const bool, const bool)
{
	check(ObjectToEdit);
	ToolkitMode = Mode;
	ToolkitHost = InitToolkitHost;
	AppIdentifier = InAppIdentifier;
	EditingObjects = {ObjectToEdit};
	FToolkitManager::Get().RegisterNewToolkit(AsShared());
	TabManager = MakeShared<FTabManager>();
	RegisterTabSpawners(TabManager.ToSharedRef());
	TabManager->RestoreFrom(StandaloneDefaultLayout, nullptr);
	if (GEditor) GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->NotifyAssetOpened(ObjectToEdit, this);
	RegenerateMenusAndToolbars();
}

void FAssetEditorToolkit::RegisterTabSpawners(const TSharedRef<FTabManager>& InTabManager)
{
	AssetEditorTabsCategory = InTabManager->AddLocalWorkspaceMenuCategory(FText::FromString(TEXT("Asset Editor Tabs")));
}

void FAssetEditorToolkit::UnregisterTabSpawners(const TSharedRef<FTabManager>& InTabManager)
{
	InTabManager->ClearLocalWorkspaceMenuCategories();
}

FText FAssetEditorToolkit::GetToolkitName() const
{
	const UObject* Edited = EditingObjects.Num() ? EditingObjects[0] : nullptr;
	return Edited ? FText::FromString(Edited->GetName()) : GetBaseToolkitName();
}

bool FAssetEditorToolkit::CloseWindow(EAssetEditorCloseReason InCloseReason)
{
	if (bClosed) return true;
	if (!OnRequestClose(InCloseReason)) return false;
	// The manager's reference may be the last one: keep the toolkit until the close is done.
	const TSharedRef<FAssetEditorToolkit> Self = AsShared();
	bClosed = true;
	OnClose();
	if (TabManager)
	{
		TabManager->CloseAllAreas();
		UnregisterTabSpawners(TabManager.ToSharedRef());
	}
	if (GEditor) GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->NotifyEditorClosed(this);
	FToolkitManager::Get().CloseToolkit(Self);
	return true;
}
