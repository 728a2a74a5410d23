// FSequencer: the Sequencer of one open level sequence editor.
#pragma once

#include "ISequencer.h"
#include "MovieSceneSequence.h"
#include "UObject/WeakObjectPtr.h"

class FSequencer : public ISequencer
{
public:
	explicit FSequencer(UMovieSceneSequence* InRootSequence) : RootSequence(InRootSequence) {}

	UMovieSceneSequence* GetRootMovieSceneSequence() const override { return RootSequence.Get(); }
	FFrameRate GetRootTickResolution() const override;
	FFrameRate GetFocusedDisplayRate() const override;

	EMovieScenePlayerStatus::Type GetPlaybackStatus() const override { return Status; }
	void SetPlaybackStatus(EMovieScenePlayerStatus::Type InPlaybackStatus) override;
	void Pause() override { SetPlaybackStatus(EMovieScenePlayerStatus::Paused); }

	FQualifiedFrameTime GetGlobalTime() const override { return FQualifiedFrameTime(GlobalTime, GetRootTickResolution()); }
	void SetGlobalTime(FFrameTime InFrameTime, bool bEvaluateImmediately = false) override;

	FOnGlobalTimeChanged& OnGlobalTimeChanged() override { return GlobalTimeChanged; }
	FOnPlayEvent& OnPlayEvent() override { return PlayEvent; }
	FOnStopEvent& OnStopEvent() override { return StopEvent; }

private:
	TWeakObjectPtr<UMovieSceneSequence> RootSequence;
	EMovieScenePlayerStatus::Type Status = EMovieScenePlayerStatus::Stopped;
	FFrameTime GlobalTime;
	FOnGlobalTimeChanged GlobalTimeChanged;
	FOnPlayEvent PlayEvent;
	FOnStopEvent StopEvent;
};
