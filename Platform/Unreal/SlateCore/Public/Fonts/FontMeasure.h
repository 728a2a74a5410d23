// FSlateFontMeasure: the size a text takes in a font, from its FreeType metrics. A text is as
// wide as its widest line (lines end at '\n') and as tall as its lines.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"

class SLATECORE_API FSlateFontMeasure
{
public:
	// The one service, lent: texts measured every frame take no share of it.
	static const TSharedRef<FSlateFontMeasure>& Get();

	FVector2D Measure(const FString& Text, const FSlateFontInfo& InFontInfo, float FontScale = 1.0f) const;
	// The height of one line: ascender to descender.
	uint16 GetMaxCharacterHeight(const FSlateFontInfo& InFontInfo, float FontScale = 1.0f) const;
	// The distance from the top of a line to its baseline.
	int16 GetBaseline(const FSlateFontInfo& InFontInfo, float FontScale = 1.0f) const;
};
