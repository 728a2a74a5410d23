#include "Fonts/FontMeasure.h"

#include "Fonts/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
	FSlateFontInfo ScaledFont(const FSlateFontInfo& InFontInfo, float FontScale)
	{
		FSlateFontInfo Scaled = InFontInfo;
		Scaled.Size *= FontScale;
		return Scaled;
	}
}

const TSharedRef<FSlateFontMeasure>& FSlateFontMeasure::Get()
{
	static const TSharedRef<FSlateFontMeasure> Measure = MakeShared<FSlateFontMeasure>();
	return Measure;
}

FVector2D FSlateFontMeasure::Measure(const FString& Text, const FSlateFontInfo& InFontInfo, float FontScale) const
{
	// Most texts are measured at their own size: no scaled copy of the font then.
	const TOptional<FSlateFontInfo> Scaled = FontScale == 1.0f ? TOptional<FSlateFontInfo>() : TOptional<FSlateFontInfo>(ScaledFont(InFontInfo, FontScale));
	const FSlateFontInfo& Font = Scaled.IsSet() ? Scaled.GetValue() : InFontInfo;
	FSlateFontCache& Cache = FSlateFontCache::Get();
	FT_Face Face = Cache.GetSizedFace(Font);
	if (!Face)
	{
		return FVector2D::ZeroVector;
	}
	double Widest = 0.0;
	int32 Lines = 1;
	Cache.MeasureLines(Face, Text, Font.LetterSpacing * Font.Size / 1000.0, Widest, Lines);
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
