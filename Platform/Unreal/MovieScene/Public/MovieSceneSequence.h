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
	// The level's objects bound to a possessable of this sequence, in Context (the world).
	virtual void LocateBoundObjects(const FGuid& /*ObjectId*/, UObject* /*Context*/, TArray<UObject*>& /*OutObjects*/) const {}
};
