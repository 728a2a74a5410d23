// The playback of reviewed takes and of the master sequence through the Sequencer. It keeps the
// two clocks the core is driven with each frame: the review time (seconds into the displayed
// take) and the master frame time (the played sequence's position at its display rate).
#pragma once

#include "CoreMinimal.h"
#include "ISequencer.h"
#include "LevelSequence.h"
#include "Math/Range.h"
#include "Misc/FrameTime.h"
#include "Records/VantorRecordingStructs.h"

class AActor;
class UMovieSceneSequence;

class VANTORRUNTIME_API FVantorPlayback
{
public:
	FVantorPlayback() = default;
	// The Sequencer's events no longer reach a playback that is gone.
	~FVantorPlayback() { ClearMasterSequence(); }
	FVantorPlayback(const FVantorPlayback&) = delete;
	FVantorPlayback& operator=(const FVantorPlayback&) = delete;

	enum class EMode : uint8
	{
		None = 0,
		Master = 1,
		Review = 2,
	};

	// Once per editor frame; returns the time argument of MAIN_Update in seconds.
	double Update(double DeltaSeconds);

	void PlayForward();
	void PlayReverse();
	void Pause();
	// While paused, also pauses a Sequencer that still plays.
	bool IsPlaying();
	bool IsActive() const;
	EMode GetPlaybackMode() const;
	EPlaybackState GetPlaybackState() const { return PlaybackState; }
	EPlayheadPosition GetPlayheadPosition() const;

	FFrameTime GetCurrentFrameTime() const;
	void SetCurrentFrameTime(FFrameTime Time);
	// At display rate, [lower, upper): the displayed take's, else the master sequence's playback
	// (or working) range in its Sequencer, else [0, 0).
	TRange<FFrameTime> GetCurrentRange(bool bPlaybackRange) const;
	double GetCurrentReviewTime() const { return ReviewTime; }
	FVantorTimecode GetCurrentReviewTimeTimecode() const;
	double GetMasterSequenceTimeSeconds() const;
	double GetReviewMasterSequenceTime() const;
	ULevelSequence* GetMasterSequence() const { return MasterSequence.Get(); }
	ULevelSequence* GetSequenceForPlaybackMode() const;
	FFrameTime GetReviewStartFrameTime() const;

	void JumpToFrameTime(FFrameTime Time);
	// Nothing while the core records.
	void JumpToTime(double Seconds);
	void JumpToStart();
	void JumpToEnd();
	void FrameSkip(FFrameTime Delta);
	void ForceUpdateToLevelTo(ULevelSequence* Sequence, double Seconds);
	void UpdateSequenceForActors(double DeltaSeconds, bool bForce, TArray<AActor*> Actors);
	void CloseSequenceAssetOpenedInEditor(ULevelSequence* Sequence, bool bForce);

	ISequencer* GetSequencer() const { return Sequencer.Pin().Get(); }
	void SetSequencer(TWeakPtr<ISequencer> InSequencer) { Sequencer = InSequencer; }
	// The Sequencer's time becomes review start + Time (display rate).
	void SetSequencerTime(FFrameTime Time);
	FFrameTime GetSequenceFrameTimeFromSeconds(double Seconds, bool bTickResolution) const;
	double GetSequenceSecondsFromFrameTime(FFrameTime Time) const;
	FFrameTime GetTimeAsDisplayRateTime(FFrameTime Time) const;
	FFrameTime GetTimeAsRootTickRateTime(FFrameTime Time) const;
	// Display rate, [lower, upper); an open bound stays open.
	static TRange<FFrameTime> GetPlaybackRangeHelper(const UMovieSceneSequence* Sequence);
	static TRange<FFrameTime> GetWorkingRangeHelper(const UMovieSceneSequence* Sequence);
	bool IsOpeningAssetEditor() const { return bOpeningAssetEditor; }

private:
	void AdvanceMasterSequenceTime(ULevelSequence* Sequence, double DeltaSeconds);
	void AdvanceReviewTime(ULevelSequence* Sequence, double DeltaSeconds);
	// The played sequence for the take displayed now.
	ULevelSequence* SequenceForPlaybackMode(uint32 DisplayedRecording) const;
	bool InitializeSequencer(ULevelSequence* Sequence);
	void ClearMasterSequence();
	float ConvertRecordingSpeedToPlaybackRate() const;

	void OnSequenceStateChanged();
	void OnGlobalTimeChanged();
	void OnBeginScrubbing();
	void OnEndScrubbing();

	FDelegateHandle PlayEventHandle;
	FDelegateHandle StopEventHandle;
	FDelegateHandle BeginScrubbingHandle;
	FDelegateHandle EndScrubbingHandle;
	FDelegateHandle GlobalTimeChangedHandle;
	FFrameTime MasterFrameTime;
	double ReviewTime = 0.0;
	bool bIsScrubbing = false;
	bool bSettingSequencerTime = false;
	bool bOpeningAssetEditor = false;
	TWeakObjectPtr<ULevelSequence> MasterSequence;
	EPlaybackState PlaybackState = EPlaybackState::Paused;
	TWeakPtr<ISequencer> Sequencer;
	// What the last Update played and displayed, and whether the core recorded then.
	TWeakObjectPtr<ULevelSequence> LastPlayedSequence;
	uint32 LastDisplayedRecording = 0;
	bool bWasRecording = false;
};
