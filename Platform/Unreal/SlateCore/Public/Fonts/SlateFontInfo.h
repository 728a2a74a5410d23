// FSlateFontInfo: the font a text is drawn in: a font file (or the default font, by typeface)
// and a size in points at 96 DPI.
#pragma once

#include "CoreMinimal.h"

struct SLATECORE_API FSlateFontInfo
{
	FSlateFontInfo() = default;
	// A font file by path.
	FSlateFontInfo(const FString& InFontPath, float InSize) : FontPath(InFontPath), Size(InSize) {}
	FSlateFontInfo(const ANSICHAR* InFontPath, float InSize) : FontPath(InFontPath), Size(InSize) {}
	// A typeface of the default font.
	FSlateFontInfo(const FName& InTypefaceFontName, float InSize) : TypefaceFontName(InTypefaceFontName), Size(InSize) {}

	// The file the face is read from: the font's own, or the default font's file of its typeface.
	FString GetFontFile() const;

	bool operator==(const FSlateFontInfo& Other) const
	{
		return FontPath == Other.FontPath && TypefaceFontName == Other.TypefaceFontName && Size == Other.Size && LetterSpacing == Other.LetterSpacing;
	}

	// "Regular", the typeface a font info starts with.
	static const FName& GetDefaultTypefaceName();

	FString FontPath;
	FName TypefaceFontName = GetDefaultTypefaceName();
	float Size = 9.0f;
	int32 LetterSpacing = 0;
};
