// FSlateFontCache: the FreeType faces of the font files in use, shared by measuring and the
// painter. A face is read once per file; a missing or unreadable file is logged once and has
// no face.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"

struct FT_FaceRec_;
using FT_Face = FT_FaceRec_*;

class SLATECORE_API FSlateFontCache
{
public:
	// The resolution Slate lays text out at: a point is 96/72 pixels.
	static constexpr uint32 FontDpi = 96;

	static FSlateFontCache& Get();

	// The face of the font, sized to it; null when its file cannot be read.
	FT_Face GetSizedFace(const FSlateFontInfo& InFontInfo);
	// The width of the widest line of Text (lines end at '\n') and its line count, in pixels, in a
	// face as GetSizedFace sized it; Spacing is added after each character.
	void MeasureLines(FT_Face SizedFace, const FString& Text, double Spacing, double& OutWidest, int32& OutLines);

	FSlateFontCache(const FSlateFontCache&) = delete;
	FSlateFontCache& operator=(const FSlateFontCache&) = delete;

private:
	FSlateFontCache();
	~FSlateFontCache();

	struct FImpl;
	FImpl* Impl;
};
