// UAjaTimecodeProvider: the timecode an AJA card reads from one input, or from its LTC reference.
#pragma once

#include "AjaDeviceProvider.h"
#include "Engine/TimecodeProvider.h"
#include "MediaCardSignalWatch.h"

#include "AjaTimecodeProvider.generated.h"

UCLASS()
class MEDIAIOCORE_API UAjaTimecodeProvider : public UTimecodeProvider
{
	GENERATED_BODY()

public:
	ETimecodeProviderSynchronizationState GetSynchronizationState() const override;

	UPROPERTY()
	FMediaIOVideoTimecodeConfiguration VideoTimecodeConfiguration;
	FMediaIOTimecodeReference LTCConfiguration;

private:
	FMediaCardSignalWatch Signal;
};
