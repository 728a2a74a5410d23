#include "Fonts/FontMeasure.h"

#include "Fonts/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
	// The code point at Index of a UTF-16 text, moving Index past it.
	uint32 NextCodePoint(const FString& Text, int32& Index)
	{
		const uint32 First = uint32(Text[Index++]);
		if (First >= 0xD800 && First < 0xDC00 && Index < Text.Len())
		{
			const uint32 Second = uint32(Text[Index]);
			if (Second >= 0xDC00 && Second < 0xE000)
			{
				++Index;
				return 0x10000 + ((First - 0xD800) << 10) + (Second - 0xDC00);
			}
		}
		return First;
	}

	FSlateFontInfo ScaledFont(const FSlateFontInfo& InFontInfo, float FontScale)
	{
		FSlateFontInfo Scaled = InFontInfo;
		Scaled.Size *= FontScale;
		return Scaled;
	}
}

TSharedRef<FSlateFontMeasure> FSlateFontMeasure::Get()
{
	static const TSharedRef<FSlateFontMeasure> Measure = MakeShared<FSlateFontMeasure>();
	return Measure;
}

FVector2D FSlateFontMeasure::Measure(const FString& Text, const FSlateFontInfo& InFontInfo, float FontScale) const
{
	const FSlateFontInfo Font = ScaledFont(InFontInfo, FontScale);
	FSlateFontCache& Cache = FSlateFontCache::Get();
	FT_Face Face = Cache.GetSizedFace(Font);
	if (!Face)
	{
		return FVector2D::ZeroVector;
	}
	double Widest = 0.0;
	double LineWidth = 0.0;
	int32 Lines = 1;
	for (int32 Index = 0; Index < Text.Len();)
	{
		const uint32 CodePoint = NextCodePoint(Text, Index);
		if (CodePoint == '\n')
		{
			Widest = FMath::Max(Widest, LineWidth);
			LineWidth = 0.0;
			++Lines;
			continue;
		}
		LineWidth += Cache.GetCharacterAdvance(Face, CodePoint) + Font.LetterSpacing * Font.Size / 1000.0;
	}
	Widest = FMath::Max(Widest, LineWidth);
	const double LineHeight = double((Face->size->metrics.ascender - Face->size->metrics.descender + 63) / 64);
	return FVector2D(Widest, double(Lines) * LineHeight);
}

uint16 FSlateFontMeasure::GetMaxCharacterHeight(const FSlateFontInfo& InFontInfo, float FontScale) const
{
	FT_Face Face = FSlateFontCache::Get().GetSizedFace(ScaledFont(InFontInfo, FontScale));
	if (!Face)
	{
		return 0;
	}
	return uint16((Face->size->metrics.ascender - Face->size->metrics.descender + 63) / 64);
}

int16 FSlateFontMeasure::GetBaseline(const FSlateFontInfo& InFontInfo, float FontScale) const
{
	FT_Face Face = FSlateFontCache::Get().GetSizedFace(ScaledFont(InFontInfo, FontScale));
	if (!Face)
	{
		return 0;
	}
	return int16((Face->size->metrics.ascender + 63) / 64);
}
