// The pictures brushes name, read once per file: PNG files as image surfaces, SVG files as
// librsvg documents drawn at the size asked for.
#pragma once

#include "CoreMinimal.h"

#include <cairo.h>

namespace UE::SlateCairo
{
	// The colour a picture is multiplied by, in the picture's own colour space, and its opacity.
	struct FPictureTint
	{
		double R, G, B, Opacity;
	};

	// Draws the picture tinted into the rectangle; false when the file cannot be read (logged
	// the first time).
	bool PaintPicture(cairo_t* Context, const FString& Path, double X, double Y, double Width, double Height, const FPictureTint& Tint);

	// A new image surface of the pixels (row by row, Width x Height), every one opaque.
	cairo_surface_t* MakeOpaqueSurface(const FColor* Pixels, int32 Width, int32 Height);
}
