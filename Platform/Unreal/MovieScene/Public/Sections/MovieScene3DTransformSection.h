// UMovieScene3DTransformSection: an object's location, rotation (degrees: X roll, Y pitch,
// Z yaw) and scale as nine double channels, shown as "Location.X" ... "Scale.Z" in that order.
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

private:
	UPROPERTY()
	FMovieSceneDoubleChannel LocationX;
	UPROPERTY()
	FMovieSceneDoubleChannel LocationY;
	UPROPERTY()
	FMovieSceneDoubleChannel LocationZ;
	UPROPERTY()
	FMovieSceneDoubleChannel RotationX;
	UPROPERTY()
	FMovieSceneDoubleChannel RotationY;
	UPROPERTY()
	FMovieSceneDoubleChannel RotationZ;
	UPROPERTY()
	FMovieSceneDoubleChannel ScaleX;
	UPROPERTY()
	FMovieSceneDoubleChannel ScaleY;
	UPROPERTY()
	FMovieSceneDoubleChannel ScaleZ;
};
