#include "Sequencer.h"

#include "MovieScene.h"
#include "MovieSceneSequence.h"

namespace
{
	// A Sequencer whose sequence is gone counts in the engine's defaults.
	const UMovieScene* RootMovieScene(const UMovieSceneSequence* Sequence)
	{
		return Sequence ? Sequence->GetMovieScene() : nullptr;
	}
}

FFrameRate FSequencer::GetRootTickResolution() const
{
	const UMovieScene* MovieScene = RootMovieScene(GetRootMovieSceneSequence());
	return MovieScene ? MovieScene->GetTickResolution() : FFrameRate(24000, 1);
}

FFrameRate FSequencer::GetFocusedDisplayRate() const
{
	const UMovieScene* MovieScene = RootMovieScene(GetRootMovieSceneSequence());
	return MovieScene ? MovieScene->GetDisplayRate() : FFrameRate(30, 1);
}

void FSequencer::SetPlaybackStatus(EMovieScenePlayerStatus::Type InPlaybackStatus)
{
	if (InPlaybackStatus == Status) return;
	const bool bWasPlaying = Status == EMovieScenePlayerStatus::Playing;
	Status = InPlaybackStatus;
	if (bWasPlaying) StopEvent.Broadcast();
	if (Status == EMovieScenePlayerStatus::Playing) PlayEvent.Broadcast();
}

void FSequencer::SetGlobalTime(FFrameTime InFrameTime, bool)
{
	if (InFrameTime == GlobalTime) return;
	GlobalTime = InFrameTime;
	GlobalTimeChanged.Broadcast();
}
