// The time sync: the engine's timecode provider and custom time step, found by autodetection.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineCustomTimeStep.h"
#include "Engine/TimecodeProvider.h"
#include "Records/VantorOutputStructs.h"
#include "Records/VantorRecordingStructs.h"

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

	// Outside Simulcam there is nothing to synchronise; in Simulcam the providers start valid.
	void Init();
	// Simulcam only: follows the engine's current providers.
	void Update(float DeltaTime);

	// The rate of the engine's fixed-rate custom time step; false, Out untouched, without one.
	bool GetTimeStepFrameRate(FFrameRatePreset& Out) const;
	// Applies a genlocked fixed-rate time step first when the engine has none.
	void SetTimeStepFrameRate(const FFrameRatePreset& Rate);
	// Keeps the engine's current time step to restore after a take. Only the first save of a
	// take counts: a second apply would otherwise save the take's own time step as the user's.
	void SavePreviousTimestep();
	// Puts the saved time step back (null removes it) and forgets it; nothing when none is saved.
	void RestorePreviousTimestep();
	bool HasSavedPreviousTimestep() const { return bHasSavedPreviousTimestep; }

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
	bool bHasSavedPreviousTimestep = false;
};
