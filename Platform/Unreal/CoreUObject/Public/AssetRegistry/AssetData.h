// FAssetData: what the asset registry knows of one asset without loading it.
#pragma once

#include "UObject/Class.h"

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

	bool IsValid() const { return !PackageName.IsNone() && !AssetName.IsNone(); }
	// "/Game/Path/Package.Asset", or empty for the empty asset data.
	FString GetObjectPathString() const;
	bool operator==(const FAssetData& Other) const { return PackageName == Other.PackageName && AssetName == Other.AssetName; }
};
