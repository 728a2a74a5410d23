// The playback of reviewed takes and of the master sequence.
#pragma once

#include "CoreMinimal.h"
#include "ISequencer.h"
#include "LevelSequence.h"
#include "Math/Range.h"
#include "Misc/FrameTime.h"
#include "Records/VantorRecordingStructs.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

class VANTORRUNTIME_API FVantorPlayback
{
public:
	EPlaybackState GetPlaybackState() const { return PlaybackState; }
	bool IsOpeningAssetEditor() const { return bIsOpeningAssetEditor; }
	double GetCurrentReviewTime() const { return CurrentReviewTime; }

	// Once per tick: follows the Sequencer open on the master sequence and returns the sequence's
	// time in seconds; 0 while nothing is played.
	double Update(double DeltaSeconds);
	// Nothing while the core records. A time outside the current range goes to its nearer
	// bound; the playback pauses there and OnSequenceTimeChanged is executed.
	void JumpToTime(double Seconds);
	// Brings the animation of these actors up to date before they are read; nothing to do while
	// no sequence plays.
	void UpdateSequenceForActors(double /*DeltaSeconds*/, bool /*bIncludeMasterSequenceActors*/, const TArray<AActor*>& /*Actors*/) {}

	// The Sequencer playback drives; null when none is open or it expired.
	ISequencer* GetSequencer() const { return Sequencer.Pin().Get(); }
	// At display rate: the displayed take's [0, its frames), else the master sequence's playback
	// (or working) range in its Sequencer, else [0, 0). Only the Sequencer's range may be open.
	TRange<FFrameTime> GetCurrentRange(bool bPlaybackRange) const;
	// At display rate: the review time of the displayed take, else the master sequence's time;
	// 0 without a plug-in viewport.
	FFrameTime GetCurrentFrameTime() const;

private:
	// The take shown in the plug-in viewports; 0 when none.
	uint32 DisplayedRecording() const;
	// The rate the current range and frame time count in.
	FFrameRate CurrentDisplayRate() const;
	UMovieScene* SequencerMovieScene() const;

	EPlaybackState PlaybackState = EPlaybackState::Paused;
	TWeakObjectPtr<ULevelSequence> MasterSequence;
	TWeakPtr<ISequencer> Sequencer;
	bool bIsOpeningAssetEditor = false;
	double CurrentReviewTime = 0.0;
	FFrameTime MasterSequenceFrameTime;
};
