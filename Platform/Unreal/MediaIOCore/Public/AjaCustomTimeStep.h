// UAjaCustomTimeStep: the genlock of an AJA card, at the rate of its configured video mode.
#pragma once

#include "GenlockedCustomTimeStep.h"
#include "MediaIOCoreDefinitions.h"
#include "MediaCardSignalWatch.h"

#include "AjaCustomTimeStep.generated.h"

UCLASS()
class MEDIAIOCORE_API UAjaCustomTimeStep : public UGenlockedCustomTimeStep
{
	GENERATED_BODY()

public:
	FFrameRate GetFixedFrameRate() const override { return MediaConfiguration.MediaMode.FrameRate; }
	ECustomTimeStepSynchronizationState GetSynchronizationState() const override;

	FMediaIOConfiguration MediaConfiguration;
	EMediaIOTimecodeFormat TimecodeFormat = EMediaIOTimecodeFormat::None;

private:
	FMediaCardSignalWatch Signal;
};
