// FMovieSceneContext: the range of time one evaluation of a sequence covers, its direction and
// an optional time override. Its time is the override when set, else the end of the range in the
// direction of play.
#pragma once

#include "Misc/FrameRate.h"
#include "Misc/FrameTime.h"
#include "Misc/Optional.h"

enum class EPlayDirection
{
	Forwards,
	Backwards,
};

struct FMovieSceneEvaluationRange
{
	// One instant.
	FMovieSceneEvaluationRange(FFrameTime InTime, FFrameRate InFrameRate) : LowerBound(InTime), UpperBound(InTime), FrameRate(InFrameRate) {}
	// From the previous time to the current one: backwards when the current one is earlier.
	FMovieSceneEvaluationRange(FFrameTime InCurrentTime, FFrameTime InPreviousTime, FFrameRate InFrameRate)
		: LowerBound(InCurrentTime < InPreviousTime ? InCurrentTime : InPreviousTime),
		  UpperBound(InCurrentTime < InPreviousTime ? InPreviousTime : InCurrentTime),
		  FrameRate(InFrameRate),
		  Direction(InCurrentTime < InPreviousTime ? EPlayDirection::Backwards : EPlayDirection::Forwards)
	{
	}

	FFrameTime GetTime() const
	{
		if (TimeOverride.IsSet()) return FFrameTime(TimeOverride.GetValue());
		return Direction == EPlayDirection::Forwards ? UpperBound : LowerBound;
	}
	FFrameTime GetLowerBound() const { return LowerBound; }
	FFrameTime GetUpperBound() const { return UpperBound; }
	EPlayDirection GetDirection() const { return Direction; }
	FFrameRate GetFrameRate() const { return FrameRate; }
	void SetTimeOverride(FFrameNumber InTimeOverride) { TimeOverride = InTimeOverride; }
	bool HasTimeOverride() const { return TimeOverride.IsSet(); }

protected:
	FFrameTime LowerBound;
	FFrameTime UpperBound;
	FFrameRate FrameRate;
	EPlayDirection Direction = EPlayDirection::Forwards;
	TOptional<FFrameNumber> TimeOverride;
};

struct FMovieSceneContext : public FMovieSceneEvaluationRange
{
	FMovieSceneContext() : FMovieSceneEvaluationRange(FFrameTime(), FFrameRate(24000, 1)) {}
	explicit FMovieSceneContext(const FMovieSceneEvaluationRange& InRange) : FMovieSceneEvaluationRange(InRange) {}
};
