// UMovieSceneSubSection: a section that plays another sequence.
#pragma once

#include "MovieSceneSection.h"

#include "MovieSceneSubSection.generated.h"

class UMovieSceneSequence;

UCLASS()
class MOVIESCENE_API UMovieSceneSubSection : public UMovieSceneSection
{
	GENERATED_BODY()

public:
	UMovieSceneSequence* GetSequence() const { return SubSequence; }
	void SetSequence(UMovieSceneSequence* Sequence) { SubSequence = Sequence; }

private:
	UPROPERTY()
	UMovieSceneSequence* SubSequence = nullptr;
};
