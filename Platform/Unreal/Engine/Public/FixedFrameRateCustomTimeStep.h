// UFixedFrameRateCustomTimeStep: a custom time step that paces frames at a fixed rate.
#pragma once

#include "Engine/EngineCustomTimeStep.h"
#include "Misc/FrameRate.h"

#include "FixedFrameRateCustomTimeStep.generated.h"

UCLASS(abstract)
class ENGINE_API UFixedFrameRateCustomTimeStep : public UEngineCustomTimeStep
{
	GENERATED_BODY()

public:
	FFrameRate GetFixedFrameRate() const { return FrameRate; }
	// Paced by the clock alone: synchronized once the engine runs it.
	ECustomTimeStepSynchronizationState GetSynchronizationState() const override { return ECustomTimeStepSynchronizationState::Synchronized; }

	FFrameRate FrameRate = FFrameRate(30, 1);
};
