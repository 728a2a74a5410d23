// UBlackmagicCustomTimeStep: the genlock of a Blackmagic card, at the rate of its configured video mode.
#pragma once

#include "GenlockedCustomTimeStep.h"
#include "MediaIOCoreDefinitions.h"

#include "BlackmagicCustomTimeStep.generated.h"

UCLASS()
class MEDIAIOCORE_API UBlackmagicCustomTimeStep : public UGenlockedCustomTimeStep
{
	GENERATED_BODY()

public:
	FFrameRate GetFixedFrameRate() const override { return MediaConfiguration.MediaMode.FrameRate; }

	FMediaIOConfiguration MediaConfiguration;
};
