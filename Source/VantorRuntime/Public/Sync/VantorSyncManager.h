// The time sync: the engine's timecode provider and custom time step, found by autodetection.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineCustomTimeStep.h"
#include "Engine/TimecodeProvider.h"
#include "VantorRuntimeStructs.h"

class VANTORRUNTIME_API FVantorSyncManager
{
public:
	EVantorTimecodeProviderSynchronizationState GetTimecodeState() const { return TimecodeState; }
	EVantorCustomTimeStepSynchronizationState GetTimestepState() const { return TimestepState; }
	UEngineCustomTimeStep* GetCurrentTimestepProvider() const { return CurrentTimestep; }
	UClass* GetTimecodeProviderClass() const { return CurrentTimecodeProvider ? CurrentTimecodeProvider->GetClass() : nullptr; }
	UClass* GetTimestepProviderClass() const { return CurrentTimestep ? CurrentTimestep->GetClass() : nullptr; }
	FText GetTimecodeProviderName() const { return ProviderName(CurrentTimecodeProvider); }
	FText GetTimestepProviderName() const { return ProviderName(CurrentTimestep); }
	bool IsUsingVantorMediaProfile() const { return bIsUsingVantorMediaProfile; }
	EAutodetectSyncStatus GetTimecodeAutodetectStatus() const { return TimecodeStatus; }
	EAutodetectSyncStatus GetTimestepAutodetectStatus() const { return TimestepStatus; }

	// Saved before a take changes the time step, and restored after it.
	UClass* PreviousTimestepClass = nullptr;
	FFrameRatePreset PreviousFrameRatePreset;

private:
	static FText ProviderName(const UObject* Provider)
	{
		return FText::FromString(Provider ? Provider->GetName() : FString(TEXT("Undefined <Default Engine Settings>")));
	}

	EVantorTimecodeProviderSynchronizationState TimecodeState = EVantorTimecodeProviderSynchronizationState::Closed;
	EVantorCustomTimeStepSynchronizationState TimestepState = EVantorCustomTimeStepSynchronizationState::Closed;
	UTimecodeProvider* CurrentTimecodeProvider = nullptr;
	UEngineCustomTimeStep* CurrentTimestep = nullptr;
	EAutodetectSyncStatus PreviousTimecodeStatus = EAutodetectSyncStatus::Invalid;
	EAutodetectSyncStatus TimecodeStatus = EAutodetectSyncStatus::Invalid;
	EAutodetectSyncStatus PreviousTimestepStatus = EAutodetectSyncStatus::Invalid;
	EAutodetectSyncStatus TimestepStatus = EAutodetectSyncStatus::Invalid;
	TArray<UClass*> TimecodeProviderCandidates;
	TArray<UClass*> ValidTimecodeProviders;
	TArray<UClass*> TimestepCandidates;
	TArray<UClass*> ValidTimesteps;
	float ConfirmationTimer = 0.0f;
	float TimePerCandidate = 1.0f;
	float ConfirmationInterval = 2.5f;
	int32 ConfirmationCount = 0;
	int32 ConfirmationsRequired = 1;
	float TimecodeScanTimer = 0.0f;
	float TimestepScanTimer = 0.0f;
	bool bIsUsingVantorMediaProfile = false;
};
