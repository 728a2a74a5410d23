// IContentBrowserSingleton: the content browsers of the editor, shown to and acted on.
#pragma once

#include "AssetRegistry/AssetData.h"
#include "CoreMinimal.h"

class UFactory;

class UNREALED_API IContentBrowserSingleton
{
public:
	virtual ~IContentBrowserSingleton() = default;

	// Shows and selects the assets in a content browser (a locked one only when allowed, a new
	// one only when asked), focusing it when told.
	virtual void SyncBrowserToAssets(const TArray<FAssetData>& AssetDataList, bool bAllowLockedBrowsers = false, bool bFocusContentBrowser = true,
		const FName& InstanceName = FName(), bool bNewSpawnBrowser = false) = 0;
	virtual void SyncBrowserToAssets(const TArray<UObject*>& AssetList, bool bAllowLockedBrowsers = false, bool bFocusContentBrowser = true,
		const FName& InstanceName = FName(), bool bNewSpawnBrowser = false) = 0;
	// The new-asset menu's entry picked: the factory is asked how to make the asset, the asset is
	// made in the folder under the name (headless the name is taken as the user confirmed it), and
	// its editor opens when the factory edits after new.
	virtual void CreateNewAsset(const FString& DefaultAssetName, const FString& PackagePath, UClass* AssetClass, UFactory* Factory) = 0;
};

namespace UE::StandIn
{
	// One sync of a content browser, as asked for.
	struct FContentBrowserSync
	{
		TArray<FAssetData> Assets;
		bool bAllowLockedBrowsers = false;
		bool bFocusContentBrowser = false;
		FName InstanceName;
		bool bNewSpawnBrowser = false;
	};
	// Every sync since the last reset, oldest first.
	UNREALED_API const TArray<FContentBrowserSync>& RecordedContentBrowserSyncs();
	UNREALED_API void ResetContentBrowserSyncs();
}
