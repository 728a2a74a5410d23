// ULevelSequence: a sequence of a level (a take, a master sequence).
#pragma once

#include "MovieSceneSequence.h"

#include "LevelSequence.generated.h"

UCLASS(BlueprintType)
class MOVIESCENE_API ULevelSequence : public UMovieSceneSequence
{
	GENERATED_BODY()
};
