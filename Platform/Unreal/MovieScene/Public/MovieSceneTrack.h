// UMovieSceneTrack: a track of a movie scene with its sections.
#pragma once

#include "Containers/Array.h"
#include "MovieSceneSection.h"

#include "MovieSceneTrack.generated.h"

UCLASS(abstract)
class MOVIESCENE_API UMovieSceneTrack : public UObject
{
	GENERATED_BODY()

public:
	const TArray<UMovieSceneSection*>& GetAllSections() const { return Sections; }
	void AddSection(UMovieSceneSection& Section) { Sections.Add(&Section); }

protected:
	UPROPERTY()
	TArray<UMovieSceneSection*> Sections;
};
