// FAssetTypeActions_Base: the defaults a class's asset actions start from.
#pragma once

#include "IAssetTypeActions.h"

class FAssetTypeActions_Base : public IAssetTypeActions
{
public:
	bool HasActions(const TArray<UObject*>& /*InObjects*/) const override { return false; }
};
