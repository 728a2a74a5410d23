// UMovieSceneEntitySystemLinker: the evaluation state of the sequences a player plays: their
// instances and the track instances fed from their sections (held for the collector).
#pragma once

#include "EntitySystem/MovieSceneInstanceRegistry.h"
#include "UObject/Object.h"

#include "MovieSceneEntitySystemLinker.generated.h"

class UMovieSceneTrackInstance;

UCLASS()
class MOVIESCENE_API UMovieSceneEntitySystemLinker : public UObject
{
	GENERATED_BODY()

public:
	UE::MovieScene::FInstanceRegistry* GetInstanceRegistry() { return &InstanceRegistry; }
	const UE::MovieScene::FInstanceRegistry* GetInstanceRegistry() const { return &InstanceRegistry; }

	UPROPERTY()
	TArray<UMovieSceneTrackInstance*> TrackInstances;

private:
	UE::MovieScene::FInstanceRegistry InstanceRegistry;
};
