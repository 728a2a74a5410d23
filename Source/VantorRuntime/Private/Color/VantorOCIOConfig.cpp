#include "Color/VantorOCIOConfig.h"

namespace
{
	const FString InputPrefix = TEXT("Input - ");
	const FString OutputPrefix = TEXT("Output - ");

	// The colour spaces of a configuration that lists none of its own; without the engine's
	// colour-management plug-in this is every configuration.
	const TArray<FString> DefaultColorSpaces = {
		TEXT("ACES - ACEScg"),
		TEXT("Utility - Linear - sRGB"),
		TEXT("Input - ARRI - V3 LogC (EI800) - Wide Gamut"),
		TEXT("Input - RED - REDLog3G10 - REDWideGamutRGB"),
		TEXT("Input - Panasonic - V-Log - V-Gamut"),
		TEXT("Input - Panasonic - Curve - V-Log"),
		TEXT("Utility - Linear - Rec.709"),
		TEXT("Utility - Linear - Rec.2020"),
		TEXT("Utility - Linear - P3-DCI"),
		TEXT("Output - Rec.709"),
		TEXT("Output - Rec.2020"),
		TEXT("Output - P3-DCI"),
		TEXT("Output - sRGB"),
	};
}

VantorOCIOConfig& VantorOCIOConfig::Get()
{
	static VantorOCIOConfig Instance;
	return Instance;
}

VantorOCIOConfig::VantorOCIOConfig()
{
	for (const FString& Name : DefaultColorSpaces)
	{
		if (Name.StartsWith(OutputPrefix, ESearchCase::CaseSensitive))
		{
			OutputColorSpaceNames.Add(Name);
			OutputColorSpaceDisplayNames.Add(Name.RightChop(OutputPrefix.Len()));
		}
		else if (Name.StartsWith(InputPrefix, ESearchCase::CaseSensitive))
		{
			InputColorSpaceNames.Add(Name);
			InputColorSpaceDisplayNames.Add(Name.RightChop(InputPrefix.Len()));
		}
	}
}
