#include "AssetTypeActions_VantorLensProfileAsset.h"

#include "AssetEditor/VantorCamera_Lens_AssetToolkit.h"
#include "Lenses/VantorLensProfile.h"

FText FAssetTypeActions_VantorLensProfileAsset::GetName() const
{
	return NSLOCTEXT("VantorLensProfileAssetTypeActions", "AssetTypeActions_VantorLensProfileAsset", "Vantor Lens Profile Asset");
}

UClass* FAssetTypeActions_VantorLensProfileAsset::GetSupportedClass() const
{
	return UVantorLensProfile::StaticClass();
}

void FAssetTypeActions_VantorLensProfileAsset::OpenAssetEditor(const TArray<UObject*>& InObjects, TSharedPtr<IToolkitHost> EditWithinLevelEditor)
{
	const EToolkitMode::Type Mode = EditWithinLevelEditor.IsValid() ? EToolkitMode::WorldCentric : EToolkitMode::Standalone;
	for (UObject* Object : InObjects)
	{
		// The editor keeps itself alive.
		if (UVantorLensProfile* Lens = Cast<UVantorLensProfile>(Object)) FVantorCamera_Lens_AssetToolkit::CreateEditor(Mode, EditWithinLevelEditor, Lens, nullptr);
	}
}
