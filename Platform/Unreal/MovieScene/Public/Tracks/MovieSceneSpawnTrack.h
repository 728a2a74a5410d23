// UMovieSceneSpawnTrack: when the bound spawnable exists, in spawn sections.
#pragma once

#include "MovieSceneTrack.h"
#include "Sections/MovieSceneSpawnSection.h"

#include "MovieSceneSpawnTrack.generated.h"

UCLASS()
class MOVIESCENE_API UMovieSceneSpawnTrack : public UMovieSceneTrack
{
	GENERATED_BODY()

public:
	UMovieSceneSection* CreateNewSection() override;
	// Only the exact class matches: the parent UMovieSceneBoolSection is refused, and so are a
	// null class and classes derived from the spawn section.
	bool SupportsType(TSubclassOf<UMovieSceneSection> SectionClass) const override { return SectionClass.Get() == UMovieSceneSpawnSection::StaticClass(); }
};
