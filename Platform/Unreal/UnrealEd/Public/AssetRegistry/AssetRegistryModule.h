// FAssetRegistryModule: the module "AssetRegistry" that owns the asset registry.
#pragma once

#include "AssetRegistry/IAssetRegistry.h"
#include "Modules/ModuleInterface.h"

class UNREALED_API FAssetRegistryModule : public IModuleInterface
{
public:
	IAssetRegistry& Get() { return AssetRegistry; }

private:
	IAssetRegistry AssetRegistry;
};
