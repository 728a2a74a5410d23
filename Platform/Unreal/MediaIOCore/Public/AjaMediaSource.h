// UAjaMediaSource: one input of an AJA card.
#pragma once

#include "MediaIOCoreDefinitions.h"
#include "MediaSource.h"

#include "AjaMediaSource.generated.h"

UCLASS(BlueprintType)
class MEDIAIOCORE_API UAjaMediaSource : public UMediaSource
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FMediaIOConfiguration MediaConfiguration;
	// Starts at None, and its enum has no Auto value, so the format to read has to be named
	// outright.
	UPROPERTY()
	EMediaIOTimecodeFormat TimecodeFormat = EMediaIOTimecodeFormat::None;
};
