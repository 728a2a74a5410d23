// UBlackmagicMediaSource: one input of a Blackmagic card.
#pragma once

#include "MediaIOCoreDefinitions.h"
#include "MediaSource.h"

#include "BlackmagicMediaSource.generated.h"

UCLASS(BlueprintType)
class MEDIAIOCORE_API UBlackmagicMediaSource : public UMediaSource
{
	GENERATED_BODY()

public:
	// On by default and independent of MediaConfiguration, which holds its own default mode,
	// 1920x1080 progressive at 30 frames a second, until something sets it.
	UPROPERTY()
	bool bAutoDetectInput = true;
	UPROPERTY()
	FMediaIOConfiguration MediaConfiguration;
	UPROPERTY()
	EMediaIOAutoDetectableTimecodeFormat AutoDetectableTimecodeFormat = EMediaIOAutoDetectableTimecodeFormat::None;
};
