// Pixel work of the stand-in's keyer materials: a chroma key, a despill and an alpha erode, each
// on 8-bit surfaces holding sRGB-encoded colour, as the scene renderer writes them. Key colours
// are linear, as the keyer's colour lists hold them.
#pragma once

#include "CoreMinimal.h"

namespace UE::StandIn::Compositing
{
	struct FChromaKeyParameters
	{
		// How far from a key colour in chroma (the Cb, Cr plane, in parts of the key's own
		// saturation, so a grey is 1 away) a pixel turns opaque, and how steeply it does.
		float ChromaBound = 0.0f;
		float ChromaContrast = 0.0f;
		// How many stops from the key colour's brightness a pixel starts to stay opaque whatever
		// its chroma, and how steeply (per stop) it does.
		float LumaLogBound = 0.0f;
		float LumaLogContrast = 0.0f;
		// Added to the alpha; then alpha (0 to 255) below BlackClip is none, above WhiteClip whole.
		float AlphaBias = 0.0f;
		float BlackClip = 0.0f;
		float WhiteClip = 255.0f;
	};

	// Each pixel's alpha scaled by how far its measured colour (the same pixel of Measured, which
	// may be Pixels itself) is from the nearest key colour: near in both chroma and brightness is
	// see-through.
	void ChromaKey(TArray<FColor>& Pixels, const TArray<FColor>& Measured, const TArray<FLinearColor>& KeyColors, const FChromaKeyParameters& Parameters);

	struct FDespillParameters
	{
		float DespillAmount = 0.0f;
		// Where between the other two channels' lower (0) and higher (1) a spilled channel is cut to.
		float HueRange = 0.0f;
	};

	// Takes each despill colour's spill out: its strongest channel, where a pixel has more of it than
	// its other channels allow, comes down by the amount.
	void Despill(TArray<FColor>& Pixels, const TArray<FLinearColor>& DespillColors, const FDespillParameters& Parameters);

	// The offsets in pixels a kernel of that radius samples along each axis: NumSamples (at least 1)
	// on each side, spread across the radius; none for a radius under half a pixel.
	TArray<int32> KernelOffsets(float KernelSize, float NumSamples);

	struct FErodeParameters
	{
		// The radius in pixels; under half a pixel erodes nothing.
		float KernelSize = 0.0f;
		// Samples on each side of a pixel, across the radius.
		float NumSamples = 1.0f;
	};

	// Each pixel takes the lowest alpha sampled around it, so a matte's edges shrink.
	void ErodeAlpha(TArray<FColor>& Pixels, FIntPoint Size, const FErodeParameters& Parameters);
}
