// The sync manager's class scan: every available provider class is tried in turn, those that
// synchronize are kept, one is chosen by preference and the choice is confirmed and saved.
#include "AjaCustomTimeStep.h"
#include "AjaTimecodeProvider.h"
#include "BlackmagicCustomTimeStep.h"
#include "BlackmagicTimecodeProvider.h"
#include "GenlockedFixedRateCustomTimeStep.h"
#include "LiveLinkTimecodeProvider.h"
#include "Sync/VantorSyncManager.h"
#include "SystemTimeTimecodeProvider.h"
#include "VantorRuntimeDelegates.h"

namespace
{
	// Exact class pointers are compared, so a subclass of a listed class does not match. A null
	// Class matches a null entry, such as the one at the head of both valid lists.
	template <typename BaseType>
	bool SyncListHasClass(const TArray<TSubclassOf<BaseType>>& List, const UClass* Class)
	{
		for (const TSubclassOf<BaseType>& Entry : List)
		{
			if (Entry.Get() == Class) return true;
		}
		return false;
	}

	// The first preferred class in the list, else its last entry; none for an empty list.
	template <typename BaseType>
	UClass* PreferredSyncClass(const TArray<TSubclassOf<BaseType>>& Valid, std::initializer_list<const UClass*> Preference)
	{
		// The order of the preference list decides, not the order of detection. With none, system
		// time and Live Link in Valid, the two capture card classes are passed over and Live Link
		// is returned before system time is looked at.
		for (const UClass* Preferred : Preference)
		{
			if (Preferred && SyncListHasClass(Valid, Preferred)) return const_cast<UClass*>(Preferred);
		}
		return Valid.Num() > 0 ? Valid.Last().Get() : nullptr;
	}
}

// Starts the timecode scan, which ScanTimecodeCandidates then carries on over later updates. The
// status becomes Scanning before the provider is cleared, because HandleTimecodeChanged announces
// an SDI feed setup in any other status.
void FVantorSyncManager::AutodetectTimecode()
{
	TimecodeCandidateTimer = 0.0f;
	TimecodeCandidates = GetAllAvailableTimecodeProviders();
	SetupValidTimecodes();
	TimecodeAutodetectStatus = EAutodetectSyncStatus::Scanning;
	HandleTimecodeChanged(nullptr, true);
	TimecodeStatusAfterPolling = static_cast<uint8>(EAutodetectSyncStatus::Scanning);
}

void FVantorSyncManager::AutodetectTimestep()
{
	TimestepCandidateTimer = 0.0f;
	TimestepCandidates = GetAllAvailableTimestepProviders();
	SetupValidTimesteps();
	TimestepAutodetectStatus = EAutodetectSyncStatus::Scanning;
	// Judged on the provider the engine has now: a timecode scan that has just chosen one
	// would otherwise be undone on the state of the last candidate it tried.
	UpdateCachedProviders();
	if (TimecodeState == 1) HandleTimecodeChanged(nullptr, true);
	HandleTimestepChanged(nullptr, true);
	TimestepStatusAfterPolling = static_cast<uint8>(EAutodetectSyncStatus::Scanning);
}

// Returns at once. The flag makes the end of the timecode scan start the time step scan, so the
// two run one after the other across updates.
void FVantorSyncManager::AutodetectTimecodeAndTimestepSynchronously()
{
	bAutodetectTimestepAfterTimecode = true;
	AutodetectTimecode();
}

// The profile's polling has to stop too: ScanTimecodeAndTimestep looks at the profile first and
// would replace Invalid with Scanning while a poll went on. Leftover candidates stay in the array
// until the next AutodetectTimecode replaces them.
void FVantorSyncManager::CancelAutodetectTimecode()
{
	if (UVantorMediaProfile* Profile = GetCurrentMediaProfile()) Profile->CancelTimecodePolling();
	TimecodeStatusAfterPolling = static_cast<uint8>(EAutodetectSyncStatus::Invalid);
	TimecodeAutodetectStatus = EAutodetectSyncStatus::Invalid;
}

void FVantorSyncManager::CancelAutodetectTimestep()
{
	if (UVantorMediaProfile* Profile = GetCurrentMediaProfile()) Profile->CancelTimestepPolling();
	TimestepStatusAfterPolling = static_cast<uint8>(EAutodetectSyncStatus::Invalid);
	TimestepAutodetectStatus = EAutodetectSyncStatus::Invalid;
}

void FVantorSyncManager::CancelAllScanningAndReset()
{
	CancelAutodetectTimecode();
	CancelAutodetectTimestep();
}

// A poll in the profile comes first. While one runs neither scan advances and the candidate timers
// stand still, so polling time is not charged to the candidate being tried.
void FVantorSyncManager::ScanTimecodeAndTimestep(float DeltaTime)
{
	if (UVantorMediaProfile* Profile = GetCurrentMediaProfile())
	{
		if (Profile->IsPollingTimecode() || Profile->IsPollingTimestep())
		{
			if (Profile->IsPollingTimecode())
			{
				// When the poll reports its end, the status stored for afterwards is taken:
				// Scanning during a scan, Valid once a choice was made, Invalid after a cancel.
				TimecodeAutodetectStatus = Profile->PollForTimecode(DeltaTime) ? static_cast<EAutodetectSyncStatus>(TimecodeStatusAfterPolling) : EAutodetectSyncStatus::Scanning;
			}
			if (Profile->IsPollingTimestep())
			{
				TimestepAutodetectStatus = Profile->PollForTimestep(DeltaTime) ? static_cast<EAutodetectSyncStatus>(TimestepStatusAfterPolling) : EAutodetectSyncStatus::Scanning;
			}
			return;
		}
	}
	if (TimecodeAutodetectStatus == EAutodetectSyncStatus::Scanning) ScanTimecodeCandidates(DeltaTime);
	// The timecode step above may just have called AutodetectTimestep; the new scan then takes its
	// first step in this same update.
	if (TimestepAutodetectStatus == EAutodetectSyncStatus::Scanning)
	{
		ScanTimestepCandidates(DeltaTime);
		return;
	}
	if (TimecodeAutodetectStatus == EAutodetectSyncStatus::Valid && TimestepAutodetectStatus == EAutodetectSyncStatus::Valid) ConfirmConfiguration(DeltaTime);
}

// Candidates are taken from the end of the array, and each stays applied until its timer reaches
// CandidateDuration. With a duration of 2 and updates of 0.5, a candidate is tested on three
// updates and popped on the fourth; the next one is applied an update later. Popping the last one
// lets the same call go on to the choice.
void FVantorSyncManager::ScanTimecodeCandidates(float DeltaTime)
{
	TimecodeCandidateTimer += DeltaTime;
	if (TimecodeCandidates.Num() > 0)
	{
		if (TimecodeCandidateTimer >= CandidateDuration)
		{
			TimecodeCandidates.Pop();
			TimecodeCandidateTimer = 0.0f;
		}
		else
		{
			UClass* Candidate = TimecodeCandidates.Last().Get();
			if (GetTimecodeProviderClass() != Candidate) HandleTimecodeChanged(Candidate && Candidate->IsChildOf(UTimecodeProvider::StaticClass()) ? Candidate : nullptr, true);
			// Provider and state were cached together before the switch above, so the class
			// recorded is the one that was in state 2, synchronized. A candidate applied just now
			// is judged from the next update on.
			if (CachedTimecodeProvider && TimecodeState == 2)
			{
				bFoundValidTimecode = true;
				if (!SyncListHasClass(ValidTimecodes, CachedTimecodeProvider->GetClass())) ValidTimecodes.Add(CachedTimecodeProvider->GetClass());
			}
		}
	}
	if (TimecodeCandidates.Num() > 0) return;

	UClass* Chosen = PreferredSyncClass(ValidTimecodes, {UBlackmagicTimecodeProvider::StaticClass(), UAjaTimecodeProvider::StaticClass(),
		ULiveLinkTimecodeProvider::StaticClass(), USystemTimeTimecodeProvider::StaticClass()});
	if (Chosen != GetTimecodeProviderClass()) HandleTimecodeChanged(Chosen, true);
	TimecodeCandidateTimer = 0.0f;
	TimecodeAutodetectStatus = EAutodetectSyncStatus::Valid;
	// Above 1 means synchronized or still synchronizing. Such a time step counts as settled
	// without a scan of its own; if one was requested, the call below sets it back to Scanning.
	if (TimestepState > 1) TimestepAutodetectStatus = EAutodetectSyncStatus::Valid;
	TimecodeStatusAfterPolling = static_cast<uint8>(EAutodetectSyncStatus::Valid);
	FVantorRuntimeDelegates::OnSyncManagerDropdownRefresh.Broadcast();
	if (bAutodetectTimestepAfterTimecode)
	{
		AutodetectTimestep();
		bAutodetectTimestepAfterTimecode = false;
	}
}

// Follows the same steps as ScanTimecodeCandidates with its own timer, candidates and cached
// state, but starts no further scan at its end.
void FVantorSyncManager::ScanTimestepCandidates(float DeltaTime)
{
	TimestepCandidateTimer += DeltaTime;
	if (TimestepCandidates.Num() > 0)
	{
		if (TimestepCandidateTimer >= CandidateDuration)
		{
			TimestepCandidates.Pop();
			TimestepCandidateTimer = 0.0f;
		}
		else
		{
			UClass* Candidate = TimestepCandidates.Last().Get();
			if (GetTimestepProviderClass() != Candidate) HandleTimestepChanged(Candidate && Candidate->IsChildOf(UEngineCustomTimeStep::StaticClass()) ? Candidate : nullptr, true);
			if (CachedTimestep && TimestepState == 2)
			{
				bFoundValidTimestep = true;
				if (!SyncListHasClass(ValidTimesteps, CachedTimestep->GetClass())) ValidTimesteps.Add(CachedTimestep->GetClass());
			}
		}
	}
	if (TimestepCandidates.Num() > 0) return;

	// Applied even when it is already the engine's time step.
	HandleTimestepChanged(PreferredSyncClass(ValidTimesteps, {UBlackmagicCustomTimeStep::StaticClass(), UAjaCustomTimeStep::StaticClass(),
		UGenlockedFixedRateCustomTimeStep::StaticClass()}), true);
	TimestepCandidateTimer = 0.0f;
	TimestepAutodetectStatus = EAutodetectSyncStatus::Valid;
	if (TimecodeState > 1) TimecodeAutodetectStatus = EAutodetectSyncStatus::Valid;
	TimestepStatusAfterPolling = static_cast<uint8>(EAutodetectSyncStatus::Valid);
	FVantorRuntimeDelegates::OnSyncManagerDropdownRefresh.Broadcast();
}

// Counts whole delays while both statuses are Valid. From the reset value of 1, a threshold of 3
// takes three delays: 1 to 2, 2 to 3, then the configuration is confirmed.
void FVantorSyncManager::ConfirmConfiguration(float DeltaTime)
{
	ConfirmationTimer += DeltaTime;
	if (ConfirmationTimer < ConfirmationDelay) return;
	if (ConfirmationCount >= ConfirmationThreshold)
	{
		FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(false);
		if (UVantorMediaProfile* Profile = GetCurrentMediaProfile())
		{
			Profile->bIsCurrentConfigurationValid = true;
			UVantorMediaProfile::SavePackage(Profile->GetOutermost(), false);
		}
		// Leaving Valid ends the calls to this method, so the feed setup and the save are not
		// repeated after every further delay.
		TimecodeAutodetectStatus = EAutodetectSyncStatus::NotScanning;
		TimestepAutodetectStatus = EAutodetectSyncStatus::NotScanning;
		ConfirmationCount = 1;
	}
	else
	{
		++ConfirmationCount;
	}
	ConfirmationTimer = 0.0f;
}
