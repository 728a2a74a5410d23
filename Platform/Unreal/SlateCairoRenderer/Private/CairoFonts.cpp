/*
 * Finds the cairo face of a font file by its path, opening the file with a FreeType library kept
 * apart from the shared one when the path is first asked for. The font cache is asked first, and
 * its refusal ends the lookup before anything is locked or stored.
 */
#include "CairoFonts.h"

#include "Fonts/FontCache.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <string>
#include <unordered_map>

namespace
{
	struct FCairoFontFaces
	{
		FT_Library Library = nullptr;
		std::unordered_map<std::string, cairo_font_face_t*> Faces;
		std::mutex Mutex;

		FCairoFontFaces()
		{
			if (FT_Init_FreeType(&Library) != 0) Library = nullptr;
		}
	};

	FCairoFontFaces& GetCairoFontFaces()
	{
		// Left to the process's end: cairo may hold its faces until then.
		static FCairoFontFaces* Faces = new FCairoFontFaces;
		return *Faces;
	}
}

cairo_font_face_t* UE::SlateCairo::FindFontFace(const FSlateFontInfo& FontInfo)
{
	if (!FSlateFontCache::Get().GetSizedFace(FontInfo))
	{
		return nullptr;
	}
	FCairoFontFaces& Faces = GetCairoFontFaces();
	std::lock_guard<std::mutex> Lock(Faces.Mutex);
	const std::string Path = TCHAR_TO_UTF8(*FontInfo.GetFontFile());
	auto Found = Faces.Faces.find(Path);
	if (Found == Faces.Faces.end())
	{
		FT_Face Face = nullptr;
		cairo_font_face_t* CairoFace = nullptr;
		if (Faces.Library && FT_New_Face(Faces.Library, Path.c_str(), 0, &Face) == 0)
		{
			// Cairo does not take over the FT_Face, which must outlive the cairo face, so neither
			// is released here.
			CairoFace = cairo_ft_font_face_create_for_ft_face(Face, 0);
		}
		// A failed open is stored as null, so the file is not tried again.
		Found = Faces.Faces.emplace(Path, CairoFace).first;
	}
	return Found->second;
}
