// Whether an asset is opened to be edited or only viewed.
#pragma once

#include "CoreTypes.h"

enum class EAssetTypeActivationOpenedMethod : uint8
{
	Edit,
	View,
};
