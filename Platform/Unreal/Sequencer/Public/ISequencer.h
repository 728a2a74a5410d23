// ISequencer: the Sequencer of an open sequence editor: its root sequence, its playback status
// and its global time (at the root's tick resolution). Events are raised synchronously, inside
// the call that causes them, as the engine's are.
#pragma once

#include "Delegates/Delegate.h"
#include "Misc/FrameRate.h"
#include "Misc/QualifiedFrameTime.h"

class UMovieSceneSequence;

namespace EMovieScenePlayerStatus
{
	enum Type : uint8
	{
		Stopped = 0,
		Playing = 1,
		Scrubbing = 2,
		Jumping = 3,
		Stepping = 4,
		Paused = 5,
	};
}

class SEQUENCER_API ISequencer
{
public:
	using FOnGlobalTimeChanged = TMulticastDelegate<void()>;
	using FOnPlayEvent = TMulticastDelegate<void()>;
	using FOnStopEvent = TMulticastDelegate<void()>;

	virtual ~ISequencer() = default;

	virtual UMovieSceneSequence* GetRootMovieSceneSequence() const = 0;
	virtual FFrameRate GetRootTickResolution() const = 0;
	virtual FFrameRate GetFocusedDisplayRate() const = 0;

	virtual EMovieScenePlayerStatus::Type GetPlaybackStatus() const = 0;
	// Entering Playing raises OnPlayEvent, leaving it raises OnStopEvent.
	virtual void SetPlaybackStatus(EMovieScenePlayerStatus::Type InPlaybackStatus) = 0;
	// Leaves the status Paused (from Playing, after OnStopEvent).
	virtual void Pause() = 0;

	// The time at the root's tick resolution.
	virtual FQualifiedFrameTime GetGlobalTime() const = 0;
	// Raises OnGlobalTimeChanged when the time changes.
	virtual void SetGlobalTime(FFrameTime InFrameTime, bool bEvaluateImmediately = false) = 0;

	virtual FOnGlobalTimeChanged& OnGlobalTimeChanged() = 0;
	virtual FOnPlayEvent& OnPlayEvent() = 0;
	virtual FOnStopEvent& OnStopEvent() = 0;
};
