#include "AssetTypeActions_VantorCameraProfileAsset.h"

#include "AssetEditor/VantorCamera_Lens_AssetToolkit.h"
#include "CameraProfile/VantorCameraProfile.h"

FText FAssetTypeActions_VantorCameraProfileAsset::GetName() const
{
	return NSLOCTEXT("VantorCameraProfileTypeActions", "AssetTypeActions_VantorCameraProfileAsset", "Vantor Camera Profile Asset");
}

UClass* FAssetTypeActions_VantorCameraProfileAsset::GetSupportedClass() const
{
	return UVantorCameraProfile::StaticClass();
}

void FAssetTypeActions_VantorCameraProfileAsset::OpenAssetEditor(const TArray<UObject*>& InObjects, TSharedPtr<IToolkitHost> EditWithinLevelEditor)
{
	const EToolkitMode::Type Mode = EditWithinLevelEditor.IsValid() ? EToolkitMode::WorldCentric : EToolkitMode::Standalone;
	for (UObject* Object : InObjects)
	{
		// The editor keeps itself alive.
		if (UVantorCameraProfile* Camera = Cast<UVantorCameraProfile>(Object)) FVantorCamera_Lens_AssetToolkit::CreateEditor(Mode, EditWithinLevelEditor, nullptr, Camera);
	}
}
