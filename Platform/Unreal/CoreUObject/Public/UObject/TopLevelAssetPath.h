// FTopLevelAssetPath: an object directly in a package, "/Package/Path.Asset".
#pragma once

#include "UObject/NameTypes.h"

// Names an asset by two FNames, package and asset, and converts to and from the joined text form.
struct FTopLevelAssetPath
{
	FName PackageName;
	FName AssetName;

	FTopLevelAssetPath() = default;
	FTopLevelAssetPath(FName InPackageName, FName InAssetName) : PackageName(InPackageName), AssetName(InAssetName) {}
	// "/Package/Path.Asset"; anything else gives the null path.
	explicit FTopLevelAssetPath(const FString& Path)
	{
		FString Package, Asset;
		// "/Game/Maps.Arena" gives "/Game/Maps" and "Arena"; "/Game/Maps" has no dot, so both
		// names stay None and IsNull() is true.
		if (Path.StartsWith(TEXT("/")) && Path.Split(TEXT("."), &Package, &Asset) && !Package.IsEmpty() && !Asset.IsEmpty())
		{
			PackageName = FName(Package);
			AssetName = FName(Asset);
		}
	}

	bool IsNull() const { return PackageName.IsNone(); }
	FString ToString() const { return IsNull() ? FString() : PackageName.ToString() + TEXT(".") + AssetName.ToString(); }
	bool operator==(const FTopLevelAssetPath& Other) const { return PackageName == Other.PackageName && AssetName == Other.AssetName; }
};
