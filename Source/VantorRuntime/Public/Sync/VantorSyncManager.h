// The time sync of Simulcam: the engine's timecode provider and custom time step, set through the
// plug-in's media profile, offered in two drop-downs, written to the project's engine settings
// and found by autodetection.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineCustomTimeStep.h"
#include "Engine/TimecodeProvider.h"
#include "Misc/DateTime.h"
#include "Records/VantorOutputStructs.h"
#include "Records/VantorRecordingStructs.h"
#include "Sync/VantorMediaProfile.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class UMediaTexture;

class VANTORRUNTIME_API FVantorSyncManager
{
public:
	FVantorSyncManager();
	~FVantorSyncManager();

	ETimecodeProviderSynchronizationState GetTimecodeState() const { return static_cast<ETimecodeProviderSynchronizationState>(TimecodeState); }
	ECustomTimeStepSynchronizationState GetTimestepState() const { return static_cast<ECustomTimeStepSynchronizationState>(TimestepState); }
	UEngineCustomTimeStep* GetCurrentTimestepProvider() const { return CachedTimestep; }
	UClass* GetTimecodeProviderClass() const { return CachedTimecodeProvider ? CachedTimecodeProvider->GetClass() : nullptr; }
	UClass* GetTimestepProviderClass() const { return CachedTimestep ? CachedTimestep->GetClass() : nullptr; }
	FText GetTimecodeProviderName() const { return ProviderName(CachedTimecodeProvider); }
	FText GetTimestepProviderName() const { return ProviderName(CachedTimestep); }
	bool IsUsingVantorMediaProfile() const { return bUsingVantorMediaProfile; }

	// In Simulcam: the plug-in's profile current, the lists built and a confirmed choice restored;
	// elsewhere the profile removed.
	void Init();
	void Update(float DeltaTime);
	void UpdateCachedProviders();

	TArray<FString> GetAllValidTimecodeProviderNames() const;
	TArray<FString> GetAllValidTimestepProviderNames() const;
	int32 GetSelectedTimecodeIndex() const;
	int32 GetSelectedTimestepIndex() const;
	void SetTimecodeProviderFromIndex(int32 Index);
	void SetTimestepProviderFromIndex(int32 Index);
	bool IsCurrentTimecodeValid() const;
	bool IsCurrentTimestepValid() const;

	// The cache is refreshed first, so the rate applied a moment ago is the one read and set.
	bool GetTimeStepFrameRate(FFrameRatePreset& Out);
	void SetTimeStepFrameRate(const FFrameRatePreset& Rate);
	float GetCurrentTimestepRate();
	// Keeps the engine's current time step to restore after a take. Only the first save of a
	// take counts: a second apply would otherwise save the take's own time step as the user's.
	void SavePreviousTimestep();
	// Puts the saved time step back through the media profile and forgets it; nothing when none is saved.
	void RestorePreviousTimestep();
	bool HasSavedPreviousTimestep() const { return bHasSavedPreviousTimestep; }

	void RemoveCurrentMediaProfile();
	bool IsInvalid();
	void SetDetectedBlackmagicError(bool bDetected);
	FString GetCurrentMediaIn();
	bool OpenMediaBundleSourceForSDI(UMediaTexture*& InOutTexture);
	FLinearColor GetTimecodeColor() const { return StateColor(TimecodeState); }
	FLinearColor GetTimestepColor() const { return StateColor(TimestepState); }
	bool IsValidForDisplay();

	void AutodetectTimecode();
	void AutodetectTimestep();
	void AutodetectTimecodeAndTimestepSynchronously();
	void CancelAutodetectTimecode();
	void CancelAutodetectTimestep();
	void CancelAllScanningAndReset();
	EAutodetectSyncStatus GetTimecodeAutodetectStatus() const { return TimecodeAutodetectStatus; }
	EAutodetectSyncStatus GetTimestepAutodetectStatus() const { return TimestepAutodetectStatus; }
	EAutodetectSyncStatus GetTimecodeAutodetectStatus(bool& bOutFoundValid) const { bOutFoundValid = bFoundValidTimecode; return TimecodeAutodetectStatus; }
	EAutodetectSyncStatus GetTimestepAutodetectStatus(bool& bOutFoundValid) const { bOutFoundValid = bFoundValidTimestep; return TimestepAutodetectStatus; }

	// Saved before a take changes the time step, and restored after it.
	UClass* PreviousTimestepClass = nullptr;
	FFrameRatePreset PreviousTimestepFrameRate;

private:
	static FText ProviderName(const UObject* Provider)
	{
		return FText::FromString(Provider ? Provider->GetName() : FString(TEXT("Undefined <Default Engine Settings>")));
	}
	static FLinearColor StateColor(int32 State);

	TArray<TSubclassOf<UTimecodeProvider>> GetAllAvailableTimecodeProviders() const;
	TArray<TSubclassOf<UEngineCustomTimeStep>> GetAllAvailableTimestepProviders() const;
	void SetupValidTimecodes();
	void SetupValidTimesteps();
	bool HandleTimecodeChanged(UClass* Class, bool bDetect);
	bool HandleTimestepChanged(UClass* Class, bool bDetect);
	UVantorMediaProfile* GetCurrentMediaProfile();
	void SetMediaProfileToVantor();
	void OnMediaProfileChanged(UMediaProfile* Previous, UMediaProfile* New);
	bool CloseMediaBundleSourceForSDI();
	void ScanTimecodeAndTimestep(float DeltaTime);
	void ScanTimecodeCandidates(float DeltaTime);
	void ScanTimestepCandidates(float DeltaTime);
	void ConfirmConfiguration(float DeltaTime);

	int32 TimecodeState = 0;
	int32 TimestepState = 0;
	UTimecodeProvider* CachedTimecodeProvider = nullptr;
	UEngineCustomTimeStep* CachedTimestep = nullptr;
	TWeakObjectPtr<UVantorMediaProfile> MediaProfile;
	// The profile package's file as it was when it failed to load: it is tried again only once
	// the file has changed, not on every frame that asks for the profile.
	struct FProfileFileState
	{
		FDateTime TimeStamp;
		int64 Size = -1;
		bool operator==(const FProfileFileState& Other) const { return TimeStamp == Other.TimeStamp && Size == Other.Size; }
	};
	TOptional<FProfileFileState> UnloadableProfileFile;
	uint8 TimecodeStatusAfterPolling = 0;
	uint8 TimestepStatusAfterPolling = 0;
	EAutodetectSyncStatus TimecodeAutodetectStatus = EAutodetectSyncStatus::Invalid;
	EAutodetectSyncStatus TimestepAutodetectStatus = EAutodetectSyncStatus::Invalid;
	bool bFoundValidTimestep = false;
	bool bFoundValidTimecode = false;
	TArray<TSubclassOf<UEngineCustomTimeStep>> TimestepCandidates;
	TArray<TSubclassOf<UTimecodeProvider>> TimecodeCandidates;
	TArray<TSubclassOf<UEngineCustomTimeStep>> ValidTimesteps;
	TArray<TSubclassOf<UTimecodeProvider>> ValidTimecodes;
	float ConfirmationTimer = 0.0f;
	float CandidateDuration = 1.0f;
	float ConfirmationDelay = 2.5f;
	int32 ConfirmationCount = 0;
	int32 ConfirmationThreshold = 1;
	float TimecodeCandidateTimer = 0.0f;
	float TimestepCandidateTimer = 0.0f;
	bool bAutodetectTimestepAfterTimecode = false;
	bool bUsingVantorMediaProfile = false;
	FDelegateHandle MediaProfileChangedHandle;
	bool bHasSavedPreviousTimestep = false;
};
