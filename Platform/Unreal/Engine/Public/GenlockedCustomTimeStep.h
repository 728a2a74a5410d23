// UGenlockedCustomTimeStep: the base of time steps that follow a genlock signal (a capture
// card's), at the frame rate the signal gives.
#pragma once

#include "Engine/EngineCustomTimeStep.h"
#include "Misc/FrameRate.h"

#include "GenlockedCustomTimeStep.generated.h"

UCLASS(abstract)
class ENGINE_API UGenlockedCustomTimeStep : public UEngineCustomTimeStep
{
	GENERATED_BODY()

public:
	virtual FFrameRate GetFixedFrameRate() const { return FFrameRate(30, 1); }
};
