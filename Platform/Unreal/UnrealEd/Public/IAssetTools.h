// IAssetTools: creating, naming and renaming assets.
#pragma once

#include "AssetTypeCategories.h"
#include "CoreMinimal.h"
#include "IAssetTypeActions.h"
#include "UObject/WeakObjectPtr.h"

class UFactory;

struct FAssetRenameData
{
	TWeakObjectPtr<UObject> Asset;
	FString NewPackagePath;
	FString NewName;

	FAssetRenameData(UObject* InAsset, const FString& InNewPackagePath, const FString& InNewName)
		: Asset(InAsset), NewPackagePath(InNewPackagePath), NewName(InNewName) {}
};

class UNREALED_API IAssetTools
{
public:
	// A package and asset name from the base name and suffix that no package on disk or in memory
	// has: the sanitised base name, else with a number that counts up from 1.
	void CreateUniqueAssetName(const FString& InBasePackageName, const FString& InSuffix, FString& OutPackageName, FString& OutAssetName) const;
	// A new asset in a new package PackagePath/AssetName, by the factory (a default object of the
	// class without one), told to the asset registry; null when that asset exists or the name is
	// not a valid package name.
	UObject* CreateAsset(const FString& AssetName, const FString& PackagePath, UClass* AssetClass, UFactory* Factory, FName CallingContext = NAME_None);
	// The factories the content browser's new-asset menu offers: the default object of every
	// factory class that can be made and shows in that menu.
	TArray<UFactory*> GetNewAssetFactories() const;
	// Moves each asset into its new package, saved in place of the old one, and tells the asset
	// registry; false when any fails.
	bool RenameAssets(const TArray<FAssetRenameData>& AssetsAndNames) const;

	// The category bit of that name: the one it got first, else the next free user bit; Misc
	// once they are all taken.
	EAssetTypeCategories::Type RegisterAdvancedAssetCategory(FName CategoryKey, FText CategoryDisplayName);
	void RegisterAssetTypeActions(const TSharedRef<IAssetTypeActions>& NewActions);
	void UnregisterAssetTypeActions(const TSharedRef<IAssetTypeActions>& ActionsToRemove);
	// The actions of the class or of its nearest parent that has some; stale when none.
	TWeakPtr<IAssetTypeActions> GetAssetTypeActionsForClass(const UClass* Class) const;
	// Every registered action object, in registration order.
	void GetAssetTypeActionsList(TArray<TWeakPtr<IAssetTypeActions>>& OutAssetTypeActionsList) const;

private:
	struct FAdvancedAssetCategory
	{
		FName Key;
		FText DisplayName;
		EAssetTypeCategories::Type Bit;
	};

	TArray<TSharedRef<IAssetTypeActions>> AssetTypeActions;
	TArray<FAdvancedAssetCategory> AdvancedCategories;
};
