// UMovieSceneBoolSection: a section of one bool channel.
#pragma once

#include "Channels/MovieSceneBoolChannel.h"
#include "MovieSceneSection.h"

#include "MovieSceneBoolSection.generated.h"

UCLASS()
class MOVIESCENE_API UMovieSceneBoolSection : public UMovieSceneSection
{
	GENERATED_BODY()

public:
	explicit UMovieSceneBoolSection(const FObjectInitializer& ObjectInitializer);

	// The channel itself, not a copy: keys written through the reference change this section, and
	// the reference is good only while the section lives.
	FMovieSceneBoolChannel& GetChannel() { return BoolCurve; }

protected:
	UPROPERTY()
	FMovieSceneBoolChannel BoolCurve;
};
