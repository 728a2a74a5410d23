// FAssetRegistryModule: the module "AssetRegistry" that owns the asset registry.
#pragma once

#include "AssetRegistry/IAssetRegistry.h"
#include "Modules/ModuleInterface.h"

class UNREALED_API FAssetRegistryModule : public IModuleInterface
{
public:
	IAssetRegistry& Get() { return AssetRegistry; }

	// The editor's notes to the registry of the module, loaded when it is not.
	static void AssetCreated(UObject* NewAsset);
	static void AssetDeleted(UObject* DeletedAsset);
	static void AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath);

private:
	IAssetRegistry AssetRegistry;
};
