// FMovieSceneSpawnRegister: the objects a player spawned for the spawnable bindings of the
// sequences it plays, by binding and sequence.
#pragma once

#include "Containers/Map.h"
#include "Misc/Guid.h"
#include "MovieSceneSequenceID.h"
#include "UObject/WeakObjectPtr.h"

struct FMovieSceneSpawnable;
class IMovieScenePlayer;
class UMovieScene;

class MOVIESCENE_API FMovieSceneSpawnRegister
{
public:
	virtual ~FMovieSceneSpawnRegister() = default;

	// Null while the binding's object is not spawned (or is gone).
	TWeakObjectPtr<UObject> FindSpawnedObject(const FGuid& BindingId, FMovieSceneSequenceIDRef TemplateID) const;
	// Spawns the binding's object unless it lives already; the object.
	UObject* SpawnObject(FMovieSceneSpawnable& Spawnable, FMovieSceneSequenceIDRef TemplateID, IMovieScenePlayer& Player);
	void DestroySpawnedObject(const FGuid& BindingId, FMovieSceneSequenceIDRef TemplateID);
	void DestroyAllObjects();

protected:
	virtual UObject* SpawnObject(FMovieSceneSpawnable& Spawnable, IMovieScenePlayer& Player) = 0;
	virtual void DestroySpawnedObject(UObject& Object) = 0;

private:
	TMap<FGuid, TWeakObjectPtr<UObject>> Register;
};
