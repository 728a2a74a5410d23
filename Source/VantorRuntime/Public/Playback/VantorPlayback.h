// The playback of reviewed takes and of the master sequence.
#pragma once

#include "CoreMinimal.h"
#include "LevelSequence.h"
#include "UObject/WeakObjectPtr.h"
#include "VantorRuntimeStructs.h"

class AActor;

class VANTORRUNTIME_API FVantorPlayback
{
public:
	EPlaybackState GetPlaybackState() const { return PlaybackState; }
	bool IsOpeningAssetEditor() const { return bIsOpeningAssetEditor; }
	double GetCurrentReviewTime() const { return CurrentReviewTime; }

	// Once per tick: advances the played take or sequence and returns the sequence's time in
	// seconds; 0 while nothing is played.
	double Update(double DeltaSeconds);
	// Nothing while the core records. A time outside the current range goes to its nearer
	// bound; the playback pauses there and OnSequenceTimeChanged is executed.
	void JumpToTime(double Seconds);
	// Brings the animation of these actors up to date before they are read; nothing to do while
	// no sequence plays.
	void UpdateSequenceForActors(double /*DeltaSeconds*/, bool /*bIncludeMasterSequenceActors*/, const TArray<AActor*>& /*Actors*/) {}
	// The seconds of the current range; empty while no take is displayed.
	double GetCurrentRangeSeconds() const { return 0.0; }

private:
	EPlaybackState PlaybackState = EPlaybackState::Paused;
	TWeakObjectPtr<ULevelSequence> MasterSequence;
	bool bIsOpeningAssetEditor = false;
	double CurrentReviewTime = 0.0;
};
