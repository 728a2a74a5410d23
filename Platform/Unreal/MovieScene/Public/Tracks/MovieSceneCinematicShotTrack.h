// UMovieSceneCinematicShotTrack: the track of shots, each a sub-section playing its sequence.
#pragma once

#include "Tracks/MovieSceneSubTrack.h"

#include "MovieSceneCinematicShotTrack.generated.h"

UCLASS()
class MOVIESCENE_API UMovieSceneCinematicShotTrack : public UMovieSceneSubTrack
{
	GENERATED_BODY()
};
