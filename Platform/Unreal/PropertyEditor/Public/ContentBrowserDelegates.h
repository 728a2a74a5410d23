// The delegates of the asset pickers.
#pragma once

#include "AssetRegistry/AssetData.h"
#include "Delegates/Delegate.h"

// True leaves the asset out of what the picker offers.
DECLARE_DELEGATE_RetVal_OneParam(bool, FOnShouldFilterAsset, const FAssetData& /*AssetData*/);
