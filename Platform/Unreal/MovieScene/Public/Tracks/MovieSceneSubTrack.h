// UMovieSceneSubTrack: the track of sub-sequences.
#pragma once

#include "MovieSceneTrack.h"
#include "Sections/MovieSceneSubSection.h"

#include "MovieSceneSubTrack.generated.h"

UCLASS()
class MOVIESCENE_API UMovieSceneSubTrack : public UMovieSceneTrack
{
	GENERATED_BODY()

public:
	// A new sub-section playing Sequence.
	UMovieSceneSubSection* AddSequence(UMovieSceneSequence* Sequence);
	// The same, over [StartTime, StartTime + Duration) in ticks.
	UMovieSceneSubSection* AddSequence(UMovieSceneSequence* Sequence, FFrameNumber StartTime, int32 Duration);
};
