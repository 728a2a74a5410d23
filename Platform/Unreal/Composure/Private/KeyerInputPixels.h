// The picture as the chroma keyer measures it: blurred against the screen's grain, then lifted
// toward its edges against a screen darker at its corners. The keyed picture keeps its own colour;
// only its alpha comes from this.
#pragma once

#include "CoreMinimal.h"

namespace UE::StandIn::Compositing
{
	struct FKeyerInputParameters
	{
		// Radii from the picture's centre in parts of its half-diagonal (a corner is 1): the lift
		// grows from none at the inner radius to the whole amount at the outer one and beyond.
		float DevignetteInner = 0.0f;
		float DevignetteOuter = 1.0f;
		// The lift in 8-bit steps of gain: 255 doubles the colour.
		float DevignetteAmount = 0.0f;
		// The blur's radius in pixels and its samples on each side (as the erode's kernel): each
		// pixel the mean of the samples around it.
		float PreBlurKernelSize = 0.0f;
		float PreBlurSamples = 1.0f;
	};

	// The colours to key Pixels by; none where those are Pixels themselves (no blur, no lift).
	TArray<FColor> KeyerInput(const TArray<FColor>& Pixels, FIntPoint Size, const FKeyerInputParameters& Parameters);
}
