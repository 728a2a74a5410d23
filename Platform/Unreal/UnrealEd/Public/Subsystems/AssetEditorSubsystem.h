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

class UNREALED_API IAssetEditorInstance
{
public:
	virtual ~IAssetEditorInstance() = default;
	virtual FName GetEditorName() const = 0;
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

private:
	struct FOpenEditor
	{
		TWeakObjectPtr<UObject> Asset;
		TSharedPtr<IAssetEditorInstance> Editor;
	};
	TArray<FOpenEditor> OpenEditors;
	FAssetEditorOpenEvent AssetOpenedInEditorEvent;
};
