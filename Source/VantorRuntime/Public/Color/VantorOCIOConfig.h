// The plug-in's colour configuration: the colour spaces offered to the operator, each as its
// full OCIO name and as a short display name ("Rec.709" for "Output - Rec.709").
#pragma once

#include "CoreMinimal.h"

class VANTORRUNTIME_API VantorOCIOConfig
{
public:
	// Made on first use.
	static VantorOCIOConfig& Get();

	const TArray<FString>& GetOutputColorSpaceNames() const { return OutputColorSpaceNames; }
	// Never empty.
	const TArray<FString>& GetOutputColorSpaceDisplayNames() const { return OutputColorSpaceDisplayNames; }

private:
	VantorOCIOConfig();

	TArray<FString> InputColorSpaceNames;
	TArray<FString> OutputColorSpaceNames;
	TArray<FString> InputColorSpaceDisplayNames;
	TArray<FString> OutputColorSpaceDisplayNames;
};
