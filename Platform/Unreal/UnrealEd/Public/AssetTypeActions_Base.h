// FAssetTypeActions_Base: the defaults a class's asset actions start from.
#pragma once

#include "IAssetTypeActions.h"

class FAssetTypeActions_Base : public IAssetTypeActions
{
public:
	bool HasActions(const TArray<UObject*>& /*InObjects*/) const override { return false; }
	// The engine's generic property editor; headless there is none, so nothing opens.
	void OpenAssetEditor(const TArray<UObject*>& /*InObjects*/, TSharedPtr<IToolkitHost> /*EditWithinLevelEditor*/ = TSharedPtr<IToolkitHost>()) override {}
	bool IsImportedAsset() const override { return false; }
};
