// IAssetRegistry: the editor's index of assets on disk.
#pragma once

#include "CoreMinimal.h"

class UNREALED_API IAssetRegistry
{
public:
	// True while the first scan of the project's assets runs.
	bool IsLoadingAssets() const { return bLoadingAssets; }
	// The stand-in's scan finishes when a test or the editor program says so.
	void SetLoadingAssets(bool bLoading) { bLoadingAssets = bLoading; }

private:
	bool bLoadingAssets = false;
};
