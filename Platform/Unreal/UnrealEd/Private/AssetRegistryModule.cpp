#include "AssetRegistry/AssetRegistryModule.h"

#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FAssetRegistryModule, AssetRegistry)

namespace
{
	IAssetRegistry& Registry()
	{
		return FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	}
}

void FAssetRegistryModule::AssetCreated(UObject* NewAsset)
{
	Registry().AssetCreated(NewAsset);
}

void FAssetRegistryModule::AssetDeleted(UObject* DeletedAsset)
{
	Registry().AssetDeleted(DeletedAsset);
}

void FAssetRegistryModule::AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath)
{
	Registry().AssetRenamed(RenamedAsset, OldObjectPath);
}
