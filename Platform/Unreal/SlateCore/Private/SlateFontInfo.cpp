#include "Fonts/SlateFontInfo.h"

#include "Misc/Paths.h"

FString FSlateFontInfo::GetFontFile() const
{
	if (!FontPath.IsEmpty())
	{
		return FontPath;
	}
	// The default font's faces are the Open Sans files, one per typeface.
	return FString(SLATE_DEFAULT_FONT_DIR) / FString::Printf(TEXT("OpenSans-%s.ttf"), *TypefaceFontName.ToString());
}

const FName& FSlateFontInfo::GetDefaultTypefaceName()
{
	static const FName Regular(TEXT("Regular"));
	return Regular;
}
