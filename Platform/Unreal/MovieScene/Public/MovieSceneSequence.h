// UMovieSceneSequence: the base of sequence assets.
#pragma once

#include "UObject/Object.h"

#include "MovieSceneSequence.generated.h"

class UMovieScene;

UCLASS(abstract, BlueprintType)
class MOVIESCENE_API UMovieSceneSequence : public UObject
{
	GENERATED_BODY()

public:
	virtual UMovieScene* GetMovieScene() const { return nullptr; }
};
