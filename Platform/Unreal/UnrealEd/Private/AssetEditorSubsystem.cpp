#include "Subsystems/AssetEditorSubsystem.h"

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
	if (!Factory) return false;
	TSharedPtr<IAssetEditorInstance> Editor = (*Factory)(Asset);
	if (!Editor) return false;
	OpenEditors.Add(FOpenEditor{Asset, Editor});
	AssetOpenedInEditorEvent.Broadcast(Asset, Editor.Get());
	return true;
}

IAssetEditorInstance* UAssetEditorSubsystem::FindEditorForAsset(UObject* Asset, bool)
{
	// Editors of assets that were destroyed close with them.
	OpenEditors.RemoveAll([](const FOpenEditor& Open) { return !Open.Asset.IsValid(); });
	const FOpenEditor* Open = Asset ? OpenEditors.FindByPredicate([Asset](const FOpenEditor& Candidate) { return Candidate.Asset.Get() == Asset; }) : nullptr;
	return Open ? Open->Editor.Get() : nullptr;
}

void UAssetEditorSubsystem::CloseAllEditorsForAsset(UObject* Asset)
{
	OpenEditors.RemoveAll([Asset](const FOpenEditor& Open) { return !Open.Asset.IsValid() || Open.Asset.Get() == Asset; });
}
