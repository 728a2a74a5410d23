// UMovieSceneFloatTrack: a float property of the bound object, in float sections.
#pragma once

#include "Sections/MovieSceneFloatSection.h"
#include "Tracks/MovieScenePropertyTrack.h"

#include "MovieSceneFloatTrack.generated.h"

UCLASS()
class MOVIESCENE_API UMovieSceneFloatTrack : public UMovieScenePropertyTrack
{
	GENERATED_BODY()

public:
	UMovieSceneSection* CreateNewSection() override;
	bool SupportsType(TSubclassOf<UMovieSceneSection> SectionClass) const override { return SectionClass.Get() == UMovieSceneFloatSection::StaticClass(); }
};
