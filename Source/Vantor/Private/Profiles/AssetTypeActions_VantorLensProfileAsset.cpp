#include "AssetTypeActions_VantorLensProfileAsset.h"

#include "Lenses/VantorLensProfile.h"

FText FAssetTypeActions_VantorLensProfileAsset::GetName() const
{
	return FText::FromString(TEXT("Vantor Lens Profile"));
}

UClass* FAssetTypeActions_VantorLensProfileAsset::GetSupportedClass() const
{
	return UVantorLensProfile::StaticClass();
}
