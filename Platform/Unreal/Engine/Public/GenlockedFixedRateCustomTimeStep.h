// UGenlockedFixedRateCustomTimeStep: the engine's genlock at a fixed rate, without hardware.
#pragma once

#include "FixedFrameRateCustomTimeStep.h"

#include "GenlockedFixedRateCustomTimeStep.generated.h"

UCLASS()
class ENGINE_API UGenlockedFixedRateCustomTimeStep : public UFixedFrameRateCustomTimeStep
{
	GENERATED_BODY()
};
