// UMovieSceneSpawnSection: whether the binding's object is spawned, over time.
#pragma once

#include "Sections/MovieSceneBoolSection.h"

#include "MovieSceneSpawnSection.generated.h"

UCLASS()
class MOVIESCENE_API UMovieSceneSpawnSection : public UMovieSceneBoolSection
{
	GENERATED_BODY()

public:
	explicit UMovieSceneSpawnSection(const FObjectInitializer& ObjectInitializer) : UMovieSceneBoolSection(ObjectInitializer) {}
};
