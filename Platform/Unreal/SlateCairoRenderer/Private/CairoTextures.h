// The pixels of a brush's texture, as the renderer last drew or the texture was made: a 2-D
// texture's own pixels, a render target's surface read back from the render thread, or for a
// material (or an instance of one) the texture its texture parameter holds.
#pragma once

#include "CoreMinimal.h"

class UObject;

namespace UE::SlateCairo
{
	// False when the object is no texture with pixels.
	bool ReadTexturePixels(const UObject* Resource, TArray<FColor>& Pixels, FIntPoint& Size);
}
