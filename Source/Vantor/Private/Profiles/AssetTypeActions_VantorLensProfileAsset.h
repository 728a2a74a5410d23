// What the content browser shows of lens-profile assets: name, colour and category; opening
// one opens the profile editor.
#pragma once

#include "AssetTypeActions_Base.h"

class FAssetTypeActions_VantorLensProfileAsset : public FAssetTypeActions_Base
{
public:
	FText GetName() const override;
	UClass* GetSupportedClass() const override;
	FColor GetTypeColor() const override { return FColor(100, 255, 100); }
	bool HasActions(const TArray<UObject*>& /*InObjects*/) const override { return false; }
	void OpenAssetEditor(const TArray<UObject*>& InObjects, TSharedPtr<IToolkitHost> EditWithinLevelEditor = TSharedPtr<IToolkitHost>()) override;
	uint32 GetCategories() override { return EAssetTypeCategories::Misc; }
	bool IsImportedAsset() const override { return false; }
};
