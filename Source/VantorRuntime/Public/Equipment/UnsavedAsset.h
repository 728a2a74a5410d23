// A new asset whose package could not be written is taken away again, so nothing names an asset
// that is gone at the next start.
#pragma once

#include "CoreMinimal.h"

class UObject;

namespace VantorProfileAssets
{
	// Removes the new, never written asset from the registry and marks it and its package as
	// garbage. Its user never had it, so nothing asks whether it may go.
	VANTORRUNTIME_API void DiscardUnsavedAsset(UObject& Asset);
}
