// ULevelSequence: a sequence of a level (a take, a master sequence).
#pragma once

#include "MovieScene.h"
#include "MovieSceneSequence.h"

#include "LevelSequence.generated.h"

UCLASS(BlueprintType)
class MOVIESCENE_API ULevelSequence : public UMovieSceneSequence
{
	GENERATED_BODY()

public:
	// A new sequence's set-up: its movie scene, named after the sequence, at 30 frames a second
	// shown and 24000 ticks a second.
	void Initialize();

	UMovieScene* GetMovieScene() const override { return MovieScene; }

	UPROPERTY()
	UMovieScene* MovieScene = nullptr;
};
