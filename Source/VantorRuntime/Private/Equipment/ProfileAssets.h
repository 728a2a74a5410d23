// What the lens and camera profile assets share: finding the asset of an identifier, asking
// before a change to a profile a take uses, and saving an asset's package.
#pragma once

#include "AssetRegistry/AssetData.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "CoreMinimal.h"
#include "EditorLoadingAndSavingUtils.h"
#include "Modules/ModuleManager.h"
#include "Records/VantorIdentifierStructs.h"
#include "VantorLog.h"

#include "Templates/Function.h"

namespace VantorProfileAssets
{
	// Loads the project's assets of exactly ProfileType, in the registry's order, until one has
	// the identifier; logs BuiltInError, or NotFoundFormat with the identifier, when none has.
	template <typename ProfileType>
	ProfileType* FindByIdentifier(const FVantorAssetIdentifier& Id, const TCHAR* BuiltInError, const TCHAR* NotFoundFormat)
	{
		IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
		TArray<FAssetData> Assets;
		Registry.GetAssetsByClass(ProfileType::StaticClass()->GetClassPathName(), Assets, false);
		for (const FAssetData& Asset : Assets)
		{
			ProfileType* Profile = Cast<ProfileType>(Asset.GetAsset());
			if (Profile && Profile->ID.Identifier.Identifier == Id.Identifier.Identifier && Profile->ID.AssetPath.EqualTo(Id.AssetPath)) return Profile;
		}
		if (Id.AssetPath.IsEmpty() || Id.Identifier.Identifier != 0)
		{
			UE_LOG(VantorLog, Error, TEXT("%s"), BuiltInError);
		}
		else
		{
			UE_LOG(VantorLog, Error, NotFoundFormat, *Id.ToString());
		}
		return nullptr;
	}

	// For each take in turn, whose profile asset path ReadTakeAssetPath gives: when it is the
	// asset's package, asks Question; Yes goes on (false), No stops (true). No take uses it: false.
	bool PromptIfUsedWithinRecording(const FAssetData& Asset, TFunctionRef<bool(int32 Recording, FString& OutAssetPath)> ReadTakeAssetPath, const FString& Question);

	// The asset's package, saved to its file; false, logged with the file and the package left
	// dirty, when the file could not be written.
	bool SavePackageOf(UObject* Asset);
}
