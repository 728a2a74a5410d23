// For test programs without the editor module's behaviour (the runtime tests):
// the least of its profile-asset handlers, which makes an asset through the asset tools and
// commits it, and deletes the camera asset of an identifier.
#pragma once

#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetToolsModule.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "Lenses/VantorLensProfile.h"
#include "Modules/ModuleManager.h"
#include "ObjectTools.h"
#include "VantorRuntimeDelegates.h"

// The handlers are bound for as long as the object lives, so a test keeps one in a local variable
// across the calls that need an editor. Use one at a time: the two create delegates hold a single
// handler each, so a second object would replace the first one's, and whichever is destroyed first
// would unbind them for both.
class FEditorProfileHandlers
{
public:
	FEditorProfileHandlers()
	{
		FVantorRuntimeDelegates::OnCreateLensProfileAsset.BindLambda([](FLensProfileSettings Lens, FString AssetName, FString Folder) -> UVantorLensProfile* {
			if (AssetName.IsEmpty() || Folder.IsEmpty()) return nullptr;
			IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
			UVantorLensProfile* Asset = Cast<UVantorLensProfile>(AssetTools.CreateAsset(AssetName, Folder, UVantorLensProfile::StaticClass(), nullptr));
			if (!Asset) return nullptr;
			// The settings are copied in before the save, since it is the save that commits them.
			Asset->LensProfile = Lens;
			Asset->Save(false, true);
			return Asset;
		});
		FVantorRuntimeDelegates::OnCreateCameraProfileAsset.BindLambda([](FCameraProfileSettings Camera, bool bClearFormatIds, FString AssetName, FString Folder) -> UVantorCameraProfile* {
			if (AssetName.IsEmpty() || Folder.IsEmpty()) return nullptr;
			IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
			UVantorCameraProfile* Asset = Cast<UVantorCameraProfile>(AssetTools.CreateAsset(AssetName, Folder, UVantorCameraProfile::StaticClass(), nullptr));
			if (!Asset) return nullptr;
			Asset->CameraProfile = Camera;
			// Formats copied from another camera may still carry that camera's ids. A default
			// identifier counts as invalid, so the save treats each format as new.
			if (bClearFormatIds)
			{
				for (FOutputFormat& Format : Asset->CameraProfile.Formats) Format.Identifier = FVantorIdentifier();
			}
			Asset->Save(false, true);
			return Asset;
		});
		DeleteCameraHandle = FVantorRuntimeDelegates::OnDeleteCameraProfileBP.AddLambda([](FVantorAssetIdentifier Id) {
			TArray<FAssetData> Assets;
			FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get().GetAssetsByClass(UVantorCameraProfile::StaticClass()->GetClassPathName(), Assets);
			for (const FAssetData& Asset : Assets)
			{
				UVantorCameraProfile* Profile = Cast<UVantorCameraProfile>(Asset.GetAsset());
				// Number and path must both match. Camera assets can share the number 0 and differ
				// only by path, so the number alone could delete the wrong one.
				if (Profile && Profile->ID.Identifier.Identifier == Id.Identifier.Identifier && Profile->ID.AssetPath.EqualTo(Id.AssetPath))
				{
					// The false turns off the confirmation dialog, which a test run could not
					// answer.
					ObjectTools::ForceDeleteObjects({Profile}, false);
					// Leaves at once, as the profile is gone and at most one asset is meant to
					// match.
					return;
				}
			}
		});
	}

	~FEditorProfileHandlers()
	{
		FVantorRuntimeDelegates::OnCreateCameraProfileAsset.Unbind();
		FVantorRuntimeDelegates::OnCreateLensProfileAsset.Unbind();
		// Other listeners may be on this delegate, so only the own handler is removed, by its
		// handle.
		FVantorRuntimeDelegates::OnDeleteCameraProfileBP.Remove(DeleteCameraHandle);
	}

private:
	FDelegateHandle DeleteCameraHandle;
};
