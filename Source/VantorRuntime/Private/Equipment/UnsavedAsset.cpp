/*
 * Withdraws an asset without a saved file: the registry is told first, then asset and package
 * become garbage.
 */
#include "Equipment/UnsavedAsset.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "UObject/Package.h"

void VantorProfileAssets::DiscardUnsavedAsset(UObject& Asset)
{
	FAssetRegistryModule::AssetDeleted(&Asset);
	Asset.ClearFlags(RF_Public | RF_Standalone);
	Asset.MarkAsGarbage();
	Asset.GetOutermost()->MarkAsGarbage();
}
