// FCoreStyle: the framework's own style. The default font is Open Sans, by typeface.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"

class SLATECORE_API FCoreStyle
{
public:
	static FSlateFontInfo GetDefaultFontStyle(const FName& InTypefaceFontName, float InSize);
	// The text style widgets start with: Regular 9.
	static FSlateFontInfo GetDefaultFont() { return GetDefaultFontStyle(TEXT("Regular"), 9.0f); }
};
