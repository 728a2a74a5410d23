// UMovieScene3DTransformSection: a section of a keyed transform: nine double channels named
// "Location.X" ... "Scale.Z".
#pragma once

#include "Channels/MovieSceneDoubleChannel.h"
#include "MovieSceneSection.h"

#include "MovieScene3DTransformSection.generated.h"

UCLASS()
class MOVIESCENE_API UMovieScene3DTransformSection : public UMovieSceneSection
{
	GENERATED_BODY()

public:
	explicit UMovieScene3DTransformSection(const FObjectInitializer& ObjectInitializer);

protected:
	FMovieSceneDoubleChannel Translation[3];
	FMovieSceneDoubleChannel Rotation[3];
	FMovieSceneDoubleChannel Scale[3];
};
