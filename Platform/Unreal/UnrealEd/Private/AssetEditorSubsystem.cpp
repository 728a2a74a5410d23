#include "Subsystems/AssetEditorSubsystem.h"

#include "AssetToolsModule.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"

namespace
{
	struct FRegisteredEditor
	{
		FName ClassName;
		UAssetEditorSubsystem::FEditorFactory Factory;
	};

	TArray<FRegisteredEditor>& RegisteredEditors()
	{
		static TArray<FRegisteredEditor> Editors;
		return Editors;
	}

	const UAssetEditorSubsystem::FEditorFactory* FindFactory(const UObject* Asset)
	{
		for (const UClass* Class = Asset->GetClass(); Class; Class = Class->GetSuperClass())
		{
			for (const FRegisteredEditor& Registered : RegisteredEditors())
			{
				if (Registered.ClassName == Class->GetFName()) return &Registered.Factory;
			}
		}
		return nullptr;
	}
}

void UAssetEditorSubsystem::RegisterEditorForClass(FName ClassName, FEditorFactory Factory)
{
	RegisteredEditors().Add(FRegisteredEditor{ClassName, std::move(Factory)});
}

bool UAssetEditorSubsystem::OpenEditorForAsset(UObject* Asset)
{
	if (!Asset) return false;
	if (FindEditorForAsset(Asset, true)) return true;
	const FEditorFactory* Factory = FindFactory(Asset);
	if (!Factory)
	{
		// As in the editor: the asset type's actions open its editor, which tells of itself.
		const TSharedPtr<IAssetTypeActions> Actions =
			FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get().GetAssetTypeActionsForClass(Asset->GetClass()).Pin();
		if (!Actions) return false;
		Actions->OpenAssetEditor({Asset});
		return FindEditorForAsset(Asset, true) != nullptr;
	}
	TSharedPtr<IAssetEditorInstance> Editor = (*Factory)(Asset);
	if (!Editor) return false;
	OpenEditors.Add(FOpenEditor{Asset, Editor.Get(), Editor});
	AssetOpenedInEditorEvent.Broadcast(Asset, Editor.Get());
	return true;
}

void UAssetEditorSubsystem::NotifyAssetOpened(UObject* Asset, IAssetEditorInstance* Instance)
{
	if (!Asset || !Instance) return;
	OpenEditors.Add(FOpenEditor{Asset, Instance, nullptr});
	AssetOpenedInEditorEvent.Broadcast(Asset, Instance);
}

void UAssetEditorSubsystem::NotifyEditorClosed(IAssetEditorInstance* Instance)
{
	OpenEditors.RemoveAll([Instance](const FOpenEditor& Open) { return Open.Editor == Instance; });
}

IAssetEditorInstance* UAssetEditorSubsystem::FindEditorForAsset(UObject* Asset, bool)
{
	CloseEditorsOfGoneAssets();
	const FOpenEditor* Open = Asset ? OpenEditors.FindByPredicate([Asset](const FOpenEditor& Candidate) { return Candidate.Asset.Get() == Asset; }) : nullptr;
	return Open ? Open->Editor : nullptr;
}

void UAssetEditorSubsystem::CloseAllEditorsForAsset(UObject* Asset)
{
	CloseEditorsOfGoneAssets();
	CloseEditors([Asset](const FOpenEditor& Open) { return Open.Asset.Get() == Asset; }, EAssetEditorCloseReason::CloseAllEditorsForAsset);
}

void UAssetEditorSubsystem::RemoveAssetFromAllEditors(UObject* Asset)
{
	CloseEditors([Asset](const FOpenEditor& Open) { return Open.Asset.Get() == Asset; }, EAssetEditorCloseReason::RemoveAssetFromAllEditors);
}

bool UAssetEditorSubsystem::CloseAllAssetEditors()
{
	return CloseEditors([](const FOpenEditor&) { return true; }, EAssetEditorCloseReason::CloseAllAssetEditors);
}

void UAssetEditorSubsystem::CloseEditorsOfGoneAssets()
{
	// Editors of assets that were destroyed close with them.
	CloseEditors([](const FOpenEditor& Open) { return !Open.Asset.IsValid(); }, EAssetEditorCloseReason::AssetUnloadingOrInvalid);
}

bool UAssetEditorSubsystem::CloseEditors(TFunctionRef<bool(const FOpenEditor&)> Matches, EAssetEditorCloseReason Reason)
{
	// An editor that closes tells NotifyEditorClosed, which changes the list: work on a copy.
	TArray<FOpenEditor> Closing;
	for (const FOpenEditor& Open : OpenEditors)
	{
		if (Matches(Open)) Closing.Add(Open);
	}
	bool bAllClosed = true;
	for (const FOpenEditor& Open : Closing)
	{
		if (!Open.Editor->CloseWindow(Reason))
		{
			bAllClosed = false;
			continue;
		}
		NotifyEditorClosed(Open.Editor);
	}
	return bAllClosed;
}
