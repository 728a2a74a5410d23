// ULevelSequence: a sequence of a level (a take, a master sequence).
#pragma once

#include "MovieScene.h"
#include "MovieSceneSequence.h"
#include "UObject/WeakObjectPtr.h"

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
	// A copy of the object owned by the movie scene, for a spawnable to spawn: the object's and
	// its inner objects' saved state (not their references), under ObjectName.
	UObject* MakeSpawnableTemplateFromInstance(UObject& InSourceObject, FName ObjectName);
	// Binds a possessable to an object of the level; the context is the level's world.
	void BindPossessableObject(const FGuid& ObjectId, UObject& PossessedObject, UObject* Context) override;
	void LocateBoundObjects(const FGuid& ObjectId, UObject* Context, TArray<UObject*>& OutObjects) const override;

	UPROPERTY()
	UMovieScene* MovieScene = nullptr;

private:
	// Held weakly: a bound actor leaves with its level.
	TMap<FGuid, TArray<TWeakObjectPtr<UObject>>> BindingReferences;
};
