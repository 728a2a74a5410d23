// UMovieSceneFloatSection: a section of one keyed float.
#pragma once

#include "Channels/MovieSceneFloatChannel.h"
#include "MovieSceneSection.h"

#include "MovieSceneFloatSection.generated.h"

UCLASS()
class MOVIESCENE_API UMovieSceneFloatSection : public UMovieSceneSection
{
	GENERATED_BODY()

public:
	UMovieSceneFloatSection();
	explicit UMovieSceneFloatSection(const FObjectInitializer& ObjectInitializer);

	FMovieSceneFloatChannel& GetChannel() { return FloatCurve; }

protected:
	// A property, so the keys are saved and duplicated with the section; GetChannel hands out this
	// same object for editing in place.
	UPROPERTY()
	FMovieSceneFloatChannel FloatCurve;
};
