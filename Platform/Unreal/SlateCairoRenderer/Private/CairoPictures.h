// The pictures brushes name, read once per file: PNG files as image surfaces, SVG files as
// librsvg documents drawn at the size asked for.
#pragma once

#include "CoreMinimal.h"

#include <cairo.h>

namespace UE::SlateCairo
{
	// Draws the picture into the rectangle with the current source-free state of the context;
	// false when the file cannot be read (logged the first time).
	bool PaintPicture(cairo_t* Context, const FString& Path, double X, double Y, double Width, double Height, double Opacity);
}
