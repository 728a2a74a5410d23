// Pixel work the stand-in's passes share: scaling a frame to a target's size and laying one
// frame over another.
#pragma once

#include "CoreMinimal.h"

namespace UE::StandIn::Compositing
{
	// Nearest-pixel scaling, as a copy pass draws a texture over a target of another size.
	TArray<FColor> ScaledPixels(TArray<FColor> Pixels, FIntPoint From, FIntPoint To);
	// The same into To.X * To.Y pixels of Scaled, which are not Pixels.
	void ScalePixels(const FColor* Pixels, FIntPoint From, FColor* Scaled, FIntPoint To);
	// Top drawn over Bottom by Top's alpha; both the same size.
	void AlphaOver(const TArray<FColor>& Top, TArray<FColor>& Bottom);
}
