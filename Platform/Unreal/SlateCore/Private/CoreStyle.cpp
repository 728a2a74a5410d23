#include "Styling/CoreStyle.h"

FSlateFontInfo FCoreStyle::GetDefaultFontStyle(const FName& InTypefaceFontName, float InSize)
{
	return FSlateFontInfo(InTypefaceFontName, InSize);
}
