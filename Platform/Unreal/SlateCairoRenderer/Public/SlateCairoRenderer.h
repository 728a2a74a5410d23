// FSlateCairoRenderer: draws a window's recorded elements into a PNG for people to look at.
// Elements are drawn by layer, each clipped to its rectangle; linear colours become sRGB except
// under NoGamma; a disabled element is drawn at a little under half its opacity. A brush names
// a PNG or SVG file, stretched over its box and multiplied by its tint; a brush without one
// fills its box with its tint. A picture or font file
// that is missing or unreadable is logged once and drawn as nothing.
#pragma once

#include "CoreMinimal.h"
#include "Rendering/DrawElements.h"

class SLATECAIRORENDERER_API FSlateCairoRenderer
{
public:
	// A PNG of the window's client size; false, with a log line, when nothing could be written.
	static bool WriteWindowToPng(const FSlateWindowElementList& ElementList, const FString& PngPath);
	// A PNG of Size.X x Size.Y pixels given row by row (opaque); false, with a log line, when the
	// pixels do not fill the size or nothing could be written.
	static bool WritePixelsToPng(const TArray<FColor>& Pixels, FIntPoint Size, const FString& PngPath);
};
