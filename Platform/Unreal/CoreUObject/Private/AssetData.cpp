/*
 * Describes an asset by names alone and turns those names back into an object. The constructor
 * taking an object splits its location into package, path, name and class; GetObjectPathString
 * joins the parts again for loading and for finding nested objects. Nothing keeps the object
 * itself, so each lookup starts from the names.
 */
#include "AssetRegistry/AssetData.h"

#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

FAssetData::FAssetData(FName InPackageName, FName InPackagePath, FName InAssetName, FTopLevelAssetPath InAssetClassPath)
	: PackageName(InPackageName), PackagePath(InPackagePath), AssetName(InAssetName), AssetClassPath(InAssetClassPath)
{
}

FAssetData::FAssetData(const UObject* InAsset)
{
	// An object without an outer, such as a package, leaves every name at its default.
	if (!InAsset || !InAsset->GetOuter()) return;
	if (InAsset->GetOuter() != InAsset->GetOutermost()) OptionalOuterPath = FName(InAsset->GetOuter()->GetPathName());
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

UClass* FAssetData::GetClass() const
{
	// The cast gives null when the path names a struct or an enum.
	return AssetClassPath.IsNull() ? nullptr : dynamic_cast<UClass*>(FindReflectedField(AssetClassPath.ToString()));
}

UObject* FAssetData::FastGetAsset(bool bLoad) const
{
	if (!IsValid()) return nullptr;
	if (bLoad) return GetAsset();
	// A nested asset needs the full path; one directly in its package is found by two quick name
	// lookups.
	if (!OptionalOuterPath.IsNone())
	{
		UObject* Found = StaticFindObject(UObject::StaticClass(), nullptr, *GetObjectPathString());
		return Found && ::IsValid(Found) ? Found : nullptr;
	}
	UObject* Package = StaticFindObjectFast(UPackage::StaticClass(), nullptr, PackageName);
	UObject* Asset = Package && ::IsValid(Package) ? StaticFindObjectFast(UObject::StaticClass(), Package, AssetName) : nullptr;
	return Asset && ::IsValid(Asset) ? Asset : nullptr;
}

// Package /Game/A with asset B gives "/Game/A.B". Outer "/Game/A.B" with asset C gives
// "/Game/A.B:C", and outer "/Game/A.B:C" with D gives "/Game/A.B:C.D".
FString FAssetData::GetObjectPathString() const
{
	if (PackageName.IsNone()) return FString();
	if (OptionalOuterPath.IsNone()) return PackageName.ToString() + TEXT(".") + AssetName.ToString();
	const FString Outer = OptionalOuterPath.ToString();
	// Below the package's top-level object the first separator is ":", deeper ones are ".".
	return Outer + (Outer.Contains(TEXT(":")) ? TEXT(".") : TEXT(":")) + AssetName.ToString();
}
