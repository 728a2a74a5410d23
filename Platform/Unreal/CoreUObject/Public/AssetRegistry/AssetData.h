// FAssetData: what the asset registry knows of one asset without loading it.
#pragma once

#include "UObject/Class.h"
#include "UObject/TopLevelAssetPath.h"

#include "AssetData.generated.h"

/** A struct to hold important information about an assets found by the Asset Registry */
USTRUCT(BlueprintType)
struct COREUOBJECT_API FAssetData
{
	GENERATED_BODY()

	/** The name of the package in which the asset is found, this is the full long package name such as /Game/Path/Package */
	UPROPERTY(BlueprintReadOnly, Category = AssetData, transient)
	FName PackageName;
	/** The path to the package in which the asset is found, this is /Game/Path with the Package stripped off */
	UPROPERTY(BlueprintReadOnly, Category = AssetData, transient)
	FName PackagePath;
	/** The name of the asset without the package */
	UPROPERTY(BlueprintReadOnly, Category = AssetData, transient)
	FName AssetName;

	/** The path of the asset's class, "/Script/Module.Class" */
	FTopLevelAssetPath AssetClassPath;

	FAssetData() = default;
	FAssetData(FName InPackageName, FName InPackagePath, FName InAssetName, FTopLevelAssetPath InAssetClassPath);
	// The asset data of an object; one inside another object of its package (an actor of a
	// level) keeps the path of that outer.
	explicit FAssetData(const UObject* InAsset);

	bool IsValid() const { return !PackageName.IsNone() && !AssetName.IsNone(); }
	// The asset, its package loaded when it is not yet; null when it cannot be loaded.
	UObject* GetAsset() const;
	// The asset's class, found without loading the asset; null for a class not in memory.
	UClass* GetClass() const;
	// The asset when it is in memory; with bLoad, loaded when it is not.
	UObject* FastGetAsset(bool bLoad = false) const;
	// "/Game/Path/Package.Asset", "<outer path>:Asset" or "<outer path>.Asset" below an object
	// of the package, or empty for the empty asset data.
	FString GetObjectPathString() const;
	// The path of the asset's outer when that is not its package; None otherwise.
	FName GetOptionalOuterPathName() const { return OptionalOuterPath; }
	void SetOptionalOuterPathName(FName InName) { OptionalOuterPath = InName; }
	bool operator==(const FAssetData& Other) const
	{
		return PackageName == Other.PackageName && AssetName == Other.AssetName && OptionalOuterPath == Other.OptionalOuterPath;
	}

private:
	FName OptionalOuterPath;
};
