// UMediaProfile: a studio's media set-up (sources, outputs, timecode provider and genlock) that
// the engine takes on when the profile is applied.
#pragma once

#include "Engine/EngineCustomTimeStep.h"
#include "Engine/TimecodeProvider.h"
#include "MediaOutput.h"
#include "MediaSource.h"

#include "MediaProfile.generated.h"

UCLASS(BlueprintType)
class MEDIAFRAMEWORKUTILITIES_API UMediaProfile : public UObject
{
	GENERATED_BODY()

public:
	// The engine gets the timecode provider and the custom time step whose override is set.
	virtual void Apply();
	// Null outside the array.
	UMediaSource* GetMediaSource(int32 Index) const;
	UMediaOutput* GetMediaOutput(int32 Index) const;
	int32 NumMediaSources() const { return MediaSources.Num(); }
	int32 NumMediaOutputs() const { return MediaOutputs.Num(); }
	UTimecodeProvider* GetTimecodeProvider() const { return TimecodeProvider; }
	UEngineCustomTimeStep* GetCustomTimeStep() const { return CustomTimeStep; }

protected:
	UPROPERTY()
	TArray<UMediaSource*> MediaSources;
	UPROPERTY()
	TArray<UMediaOutput*> MediaOutputs;
	UPROPERTY()
	bool bOverrideTimecodeProvider = false;
	UPROPERTY(Transient)
	UTimecodeProvider* TimecodeProvider = nullptr;
	UPROPERTY()
	bool bOverrideCustomTimeStep = false;
	UPROPERTY(Transient)
	UEngineCustomTimeStep* CustomTimeStep = nullptr;
};
