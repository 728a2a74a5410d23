// UMovieSceneSubSection: a section that plays another sequence.
#pragma once

#include "MovieSceneSection.h"

#include "MovieSceneSubSection.generated.h"

class UMovieSceneSequence;

// How a sub-section plays its sequence: from StartFrameOffset ticks into the sequence's own
// playback range.
USTRUCT()
struct MOVIESCENE_API FMovieSceneSectionParameters
{
	GENERATED_BODY()

	UPROPERTY()
	FFrameNumber StartFrameOffset;
};

UCLASS()
class MOVIESCENE_API UMovieSceneSubSection : public UMovieSceneSection
{
	GENERATED_BODY()

public:
	UMovieSceneSequence* GetSequence() const { return SubSequence; }
	void SetSequence(UMovieSceneSequence* Sequence) { SubSequence = Sequence; }

	UPROPERTY()
	FMovieSceneSectionParameters Parameters;

private:
	UPROPERTY()
	UMovieSceneSequence* SubSequence = nullptr;
};
