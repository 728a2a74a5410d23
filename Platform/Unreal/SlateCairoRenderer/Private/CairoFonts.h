// The painter's own cairo faces of the font files, one per file: measuring sizes the shared
// FreeType faces, which would unsettle cairo's view of a face it shares.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"

#include <cairo.h>

namespace UE::SlateCairo
{
	// Null when the font's file cannot be read (logged once by the font cache).
	cairo_font_face_t* FindFontFace(const FSlateFontInfo& FontInfo);
}
