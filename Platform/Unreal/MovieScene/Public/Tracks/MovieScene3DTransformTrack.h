// UMovieScene3DTransformTrack: the transform of the bound object, in transform sections.
#pragma once

#include "MovieSceneTrack.h"
#include "Sections/MovieScene3DTransformSection.h"

#include "MovieScene3DTransformTrack.generated.h"

UCLASS()
class MOVIESCENE_API UMovieScene3DTransformTrack : public UMovieSceneTrack
{
	GENERATED_BODY()

public:
	UMovieSceneSection* CreateNewSection() override;
	bool SupportsType(TSubclassOf<UMovieSceneSection> SectionClass) const override { return SectionClass.Get() == UMovieScene3DTransformSection::StaticClass(); }
};
