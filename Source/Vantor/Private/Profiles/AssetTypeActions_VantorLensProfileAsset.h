// What the content browser shows of lens-profile assets: their colour and category, no actions.
#pragma once

#include "AssetTypeActions_Base.h"

class FAssetTypeActions_VantorLensProfileAsset : public FAssetTypeActions_Base
{
public:
	FText GetName() const override;
	UClass* GetSupportedClass() const override;
	FColor GetTypeColor() const override { return FColor(100, 255, 100); }
	uint32 GetCategories() override { return EAssetTypeCategories::Misc; }
	bool HasActions(const TArray<UObject*>& /*InObjects*/) const override { return false; }
};
