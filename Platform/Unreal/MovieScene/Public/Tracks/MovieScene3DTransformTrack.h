// UMovieScene3DTransformTrack: the transform track of a bound object.
#pragma once

#include "MovieSceneTrack.h"

#include "MovieScene3DTransformTrack.generated.h"

UCLASS()
class MOVIESCENE_API UMovieScene3DTransformTrack : public UMovieSceneTrack
{
	GENERATED_BODY()

public:
	UMovieSceneSection* CreateNewSection() override;
	bool SupportsType(TSubclassOf<UMovieSceneSection> SectionClass) const override;
};
