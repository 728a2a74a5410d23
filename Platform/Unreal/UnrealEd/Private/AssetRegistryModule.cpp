#include "AssetRegistry/AssetRegistryModule.h"

#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FAssetRegistryModule, AssetRegistry)
