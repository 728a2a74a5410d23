// FLevelSequenceSpawnRegister: spawns a level sequence's spawnable actors into the world the
// player plays in, named after their binding (unique in the level), and destroys them.
#pragma once

#include "MovieSceneSpawnRegister.h"

class MOVIESCENE_API FLevelSequenceSpawnRegister : public FMovieSceneSpawnRegister
{
protected:
	UObject* SpawnObject(FMovieSceneSpawnable& Spawnable, IMovieScenePlayer& Player) override;
	void DestroySpawnedObject(UObject& Object) override;
};
