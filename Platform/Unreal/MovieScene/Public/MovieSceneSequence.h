// UMovieSceneSequence: the base of sequence assets.
#pragma once

#include "Containers/Array.h"
#include "Misc/Guid.h"
#include "UObject/Object.h"

#include "MovieSceneSequence.generated.h"

class UMovieScene;

UCLASS(abstract, BlueprintType)
class MOVIESCENE_API UMovieSceneSequence : public UObject
{
	GENERATED_BODY()

public:
	virtual UMovieScene* GetMovieScene() const { return nullptr; }
	// Binds a possessable to an object; the context is what it is found in (the world, or the
	// object it is part of).
	virtual void BindPossessableObject(const FGuid& /*ObjectId*/, UObject& /*PossessedObject*/, UObject* /*Context*/) {}
	// The level's objects bound to a possessable of this sequence, in Context (the world).
	virtual void LocateBoundObjects(const FGuid& /*ObjectId*/, UObject* /*Context*/, TArray<UObject*>& /*OutObjects*/) const {}
};
