// UBlackmagicTimecodeProvider: the timecode a Blackmagic card reads from one input.
#pragma once

#include "Engine/TimecodeProvider.h"
#include "MediaCardSignalWatch.h"
#include "MediaIOCoreDefinitions.h"

#include "BlackmagicTimecodeProvider.generated.h"

UCLASS()
class MEDIAIOCORE_API UBlackmagicTimecodeProvider : public UTimecodeProvider
{
	GENERATED_BODY()

public:
	ETimecodeProviderSynchronizationState GetSynchronizationState() const override;

	UPROPERTY()
	FMediaIOConfiguration MediaConfiguration;
	// Defaults to LTC, whereas the same kind of field on the media source defaults to None.
	UPROPERTY()
	EMediaIOAutoDetectableTimecodeFormat TimecodeFormat = EMediaIOAutoDetectableTimecodeFormat::LTC;

private:
	// Remembers earlier reads of the signal; its members are mutable, so the const
	// GetSynchronizationState can still advance it.
	FMediaCardSignalWatch Signal;
};
