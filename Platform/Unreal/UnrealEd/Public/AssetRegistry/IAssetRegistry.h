// IAssetRegistry: the editor's index of assets. It answers from the project's packages on disk
// and the assets in memory, in order of their object paths.
#pragma once

#include "AssetRegistry/AssetData.h"
#include "CoreMinimal.h"

class UNREALED_API IAssetRegistry
{
public:
	// True while the first scan of the project's assets runs.
	bool IsLoadingAssets() const { return bLoadingAssets; }
	// The stand-in's scan finishes when a test or the editor program says so.
	void SetLoadingAssets(bool bLoading) { bLoadingAssets = bLoading; }

	// The assets of that class; of its subclasses too with bSearchSubClasses.
	bool GetAssetsByClass(FTopLevelAssetPath ClassPathName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses = false) const;
	// The assets in that folder ("/Game/Vantor"), and in its sub-folders with bRecursive.
	bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive = false, bool bIncludeOnlyOnDiskAssets = false) const;
	// The index always reflects the disk, so there is nothing to wait for.
	void ScanPathsSynchronous(const TArray<FString>& /*InPaths*/, bool /*bForceRescan*/ = false) {}

private:
	TArray<FAssetData> GetAllAssets(bool bIncludeOnlyOnDiskAssets) const;

	bool bLoadingAssets = false;
};
