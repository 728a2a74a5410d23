#include "AssetTypeActions_VantorCameraProfileAsset.h"

#include "CameraProfile/VantorCameraProfile.h"

FText FAssetTypeActions_VantorCameraProfileAsset::GetName() const
{
	return FText::FromString(TEXT("Vantor Camera Profile"));
}

UClass* FAssetTypeActions_VantorCameraProfileAsset::GetSupportedClass() const
{
	return UVantorCameraProfile::StaticClass();
}
