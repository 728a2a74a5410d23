// UAssetEditorSubsystem: the asset editors open in the editor, one per asset. An asset opens in
// the editor its class registered (the asset type's actions do this in the editor).
#pragma once

#include "AssetTypeActivationOpenedMethod.h"
#include "Containers/Array.h"
#include "EditorSubsystem.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Toolkits/IToolkit.h"
#include "Toolkits/IToolkitHost.h"
#include "UObject/WeakObjectPtr.h"

#include "AssetEditorSubsystem.generated.h"

// Why an editor is asked to close; an editor may refuse some closes and not others.
enum class EAssetEditorCloseReason : uint8
{
	CloseAllEditorsForAsset,
	CloseOtherEditors,
	RemoveAssetFromAllEditors,
	CloseAllAssetEditors,
	AssetEditorHostClosed,
	AssetUnloadingOrInvalid,
	EditorRefreshRequested,
	AssetForceDeleted,
};

class UNREALED_API IAssetEditorInstance
{
public:
	virtual ~IAssetEditorInstance() = default;
	virtual FName GetEditorName() const = 0;
	// True when the editor closed; it stays open otherwise.
	virtual bool CloseWindow(EAssetEditorCloseReason /*InCloseReason*/) { return true; }
};

UCLASS()
class UNREALED_API UAssetEditorSubsystem : public UEditorSubsystem
{
	GENERATED_BODY()

public:
	using FEditorFactory = TFunction<TSharedPtr<IAssetEditorInstance>(UObject* /*Asset*/)>;

	// Assets of ClassName and of its subclasses open in the editors Factory makes.
	static void RegisterEditorForClass(FName ClassName, FEditorFactory Factory);

	// True when an editor is open for Asset afterwards; an asset already open keeps its editor.
	bool OpenEditorForAsset(UObject* Asset);
	// Headless, every editor opens the same way whatever the mode, host and progress window.
	bool OpenEditorForAsset(UObject* Asset, const EToolkitMode::Type /*ToolkitMode*/, TSharedPtr<IToolkitHost> /*OpenedFromLevelEditor*/ = TSharedPtr<IToolkitHost>(),
		const bool /*bShowProgressWindow*/ = true, const EAssetTypeActivationOpenedMethod /*OpenedMethod*/ = EAssetTypeActivationOpenedMethod::Edit)
	{
		return OpenEditorForAsset(Asset);
	}
	// Told after an editor opened for an asset that had none.
	DECLARE_EVENT_TwoParams(UAssetEditorSubsystem, FAssetEditorOpenEvent, UObject*, IAssetEditorInstance*);
	FAssetEditorOpenEvent& OnAssetOpenedInEditor() { return AssetOpenedInEditorEvent; }
	// The editor open for Asset; null when none is.
	IAssetEditorInstance* FindEditorForAsset(UObject* Asset, bool bFocusIfOpen);
	void CloseAllEditorsForAsset(UObject* Asset);
	// Closes the asset's editors as the asset goes (deleted from the content browser).
	void RemoveAssetFromAllEditors(UObject* Asset);
	// True when every open editor closed.
	bool CloseAllAssetEditors();
	// An editor that keeps itself alive (an asset editor toolkit) tells its opening and closing.
	void NotifyAssetOpened(UObject* Asset, IAssetEditorInstance* Instance);
	void NotifyEditorClosed(IAssetEditorInstance* Instance);

private:
	struct FOpenEditor
	{
		TWeakObjectPtr<UObject> Asset;
		IAssetEditorInstance* Editor = nullptr;
		// Set for the editors the registered factories made; the others own themselves.
		TSharedPtr<IAssetEditorInstance> OwnedEditor;
	};
	// Asks each editor that Matches to close for Reason; the ones that close are forgotten.
	bool CloseEditors(TFunctionRef<bool(const FOpenEditor&)> Matches, EAssetEditorCloseReason Reason);
	void CloseEditorsOfGoneAssets();

	TArray<FOpenEditor> OpenEditors;
	FAssetEditorOpenEvent AssetOpenedInEditorEvent;
};
