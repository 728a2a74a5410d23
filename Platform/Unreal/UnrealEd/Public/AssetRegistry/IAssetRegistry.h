// IAssetRegistry: the editor's index of assets. It answers from the project's packages on disk
// and the assets in memory, in order of their object paths.
#pragma once

#include "AssetRegistry/AssetData.h"
#include "CoreMinimal.h"

class UNREALED_API IAssetRegistry
{
public:
	DECLARE_EVENT_OneParam(IAssetRegistry, FAssetAddedEvent, const FAssetData&);
	DECLARE_EVENT_OneParam(IAssetRegistry, FAssetRemovedEvent, const FAssetData&);
	DECLARE_EVENT_TwoParams(IAssetRegistry, FAssetRenamedEvent, const FAssetData&, const FString&);
	DECLARE_EVENT_OneParam(IAssetRegistry, FInMemoryAssetCreatedEvent, UObject*);
	DECLARE_EVENT(IAssetRegistry, FFilesLoadedEvent);

	// An asset found by a scan or made in memory.
	FAssetAddedEvent& OnAssetAdded() { return AssetAddedEvent; }
	// An asset deleted; its object, when it was loaded, still exists during the event.
	FAssetRemovedEvent& OnAssetRemoved() { return AssetRemovedEvent; }
	// An asset moved to a new package, with its old object path.
	FAssetRenamedEvent& OnAssetRenamed() { return AssetRenamedEvent; }
	// A new asset made in memory (a new or duplicated asset), after its added event.
	FInMemoryAssetCreatedEvent& OnInMemoryAssetCreated() { return InMemoryAssetCreatedEvent; }
	FFilesLoadedEvent& OnFilesLoaded() { return FilesLoadedEvent; }

	// True while the first scan of the project's assets runs.
	bool IsLoadingAssets() const { return bLoadingAssets; }
	// The stand-in's scan finishes when a test or the editor program says so.
	void SetLoadingAssets(bool bLoading) { bLoadingAssets = bLoading; }
	// The editor's first scan: every asset of the project is added while IsLoadingAssets holds,
	// then the files-loaded event.
	void SearchAllAssets(bool bSynchronousSearch);

	// What the editor tells the registry of assets it made, deleted or moved; each raises its event.
	void AssetCreated(UObject* NewAsset);
	void AssetDeleted(UObject* DeletedAsset);
	void AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath);
	// The stand-in's directory watcher: the package's file goes from disk, and each asset it held
	// is removed, whether or not it was loaded.
	void PackageFileDeleted(const FString& LongPackageName);

	// The assets of that class; of its subclasses too with bSearchSubClasses.
	bool GetAssetsByClass(FTopLevelAssetPath ClassPathName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses = false) const;
	// The assets in that folder ("/Game/Vantor"), and in its sub-folders with bRecursive.
	bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive = false, bool bIncludeOnlyOnDiskAssets = false) const;
	// The index always reflects the disk, so there is nothing to wait for.
	void ScanPathsSynchronous(const TArray<FString>& /*InPaths*/, bool /*bForceRescan*/ = false) {}

private:
	TArray<FAssetData> GetAllAssets(bool bIncludeOnlyOnDiskAssets) const;

	bool bLoadingAssets = false;
	FAssetAddedEvent AssetAddedEvent;
	FAssetRemovedEvent AssetRemovedEvent;
	FAssetRenamedEvent AssetRenamedEvent;
	FInMemoryAssetCreatedEvent InMemoryAssetCreatedEvent;
	FFilesLoadedEvent FilesLoadedEvent;
};
