// USystemTimeTimecodeProvider: the time of day of the system clock as timecode, at FrameRate;
// the fraction of a frame is the sub-frame.
#pragma once

#include "Engine/TimecodeProvider.h"
#include "Misc/FrameRate.h"

#include "SystemTimeTimecodeProvider.generated.h"

UCLASS()
class ENGINE_API USystemTimeTimecodeProvider : public UTimecodeProvider
{
	GENERATED_BODY()

public:
	FTimecode GetTimecode() const override;
	ETimecodeProviderSynchronizationState GetSynchronizationState() const override { return ETimecodeProviderSynchronizationState::Synchronized; }

	FFrameRate FrameRate = FFrameRate(24, 1);
};
