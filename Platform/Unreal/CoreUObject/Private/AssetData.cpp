#include "AssetRegistry/AssetData.h"

FString FAssetData::GetObjectPathString() const
{
	if (PackageName.IsNone()) return FString();
	return PackageName.ToString() + TEXT(".") + AssetName.ToString();
}
