// UBlackmagicCustomTimeStep: the genlock of a Blackmagic card, at the rate of its configured video mode.
#pragma once

#include "GenlockedCustomTimeStep.h"
#include "MediaIOCoreDefinitions.h"
#include "MediaCardSignalWatch.h"

#include "BlackmagicCustomTimeStep.generated.h"

UCLASS()
class MEDIAIOCORE_API UBlackmagicCustomTimeStep : public UGenlockedCustomTimeStep
{
	GENERATED_BODY()

public:
	FFrameRate GetFixedFrameRate() const override { return MediaConfiguration.MediaMode.FrameRate; }
	ECustomTimeStepSynchronizationState GetSynchronizationState() const override;

	FMediaIOConfiguration MediaConfiguration;

private:
	FMediaCardSignalWatch Signal;
};
