#include "AssetRegistry/AssetData.h"

#include "Misc/PackageName.h"
#include "UObject/UObjectGlobals.h"

FAssetData::FAssetData(FName InPackageName, FName InPackagePath, FName InAssetName, FTopLevelAssetPath InAssetClassPath)
	: PackageName(InPackageName), PackagePath(InPackagePath), AssetName(InAssetName), AssetClassPath(InAssetClassPath)
{
}

FAssetData::FAssetData(const UObject* InAsset)
{
	if (!InAsset || !InAsset->GetOuter() || InAsset->GetOuter() != InAsset->GetOutermost()) return;
	const FString Package = InAsset->GetOutermost()->GetName();
	PackageName = FName(Package);
	PackagePath = FName(FPackageName::GetLongPackagePath(Package));
	AssetName = InAsset->GetFName();
	AssetClassPath = InAsset->GetClass()->GetClassPathName();
}

UObject* FAssetData::GetAsset() const
{
	if (!IsValid()) return nullptr;
	return StaticLoadObject(UObject::StaticClass(), nullptr, *GetObjectPathString());
}

FString FAssetData::GetObjectPathString() const
{
	if (PackageName.IsNone()) return FString();
	return PackageName.ToString() + TEXT(".") + AssetName.ToString();
}
