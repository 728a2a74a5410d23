// FMovieSceneRootEvaluationTemplateInstance: evaluates a root sequence for its player. Each
// evaluation spawns the spawnables not yet alive, applies the bindings' property tracks (so the
// track instances read the animated values), then feeds every track whose sections import
// track-instance entities: one track instance per track, its inputs the track's sections that
// contain the context's time. Inputs are updated (OnEndUpdateInputs) before every instance is
// animated (OnAnimate); an instance left without inputs is destroyed (OnDestroyed). Finish
// destroys the instances and the spawned objects.
#pragma once

#include "Evaluation/MovieScenePlayback.h"
#include "MovieSceneSequence.h"
#include "UObject/GCObject.h"
#include "UObject/WeakObjectPtr.h"

class IMovieScenePlayer;
class UMovieSceneEntitySystemLinker;
class UMovieSceneTrack;
class UMovieSceneTrackInstance;

class MOVIESCENE_API FMovieSceneRootEvaluationTemplateInstance : public FGCObject
{
public:
	FMovieSceneRootEvaluationTemplateInstance();
	~FMovieSceneRootEvaluationTemplateInstance() override;

	void Initialize(UMovieSceneSequence& InRootSequence, IMovieScenePlayer& Player);
	void Evaluate(const FMovieSceneContext& Context, IMovieScenePlayer& Player);
	void Finish(IMovieScenePlayer& Player);
	bool IsValid() const { return RootSequence.IsValid(); }
	UMovieSceneSequence* GetSequence() const { return RootSequence.Get(); }
	UMovieSceneEntitySystemLinker* GetEntitySystemLinker() const { return Linker; }

	void AddReferencedObjects(FReferenceCollector& Collector) override;
	FString GetReferencerName() const override { return TEXT("FMovieSceneRootEvaluationTemplateInstance"); }

private:
	void UpdateTrackInstances(const FMovieSceneContext& Context);
	void DestroyTrackInstances();

	TWeakObjectPtr<UMovieSceneSequence> RootSequence;
	UMovieSceneEntitySystemLinker* Linker = nullptr;
	IMovieScenePlayer* RootPlayer = nullptr;
	// Parallel to the linker's track instances: the track each one is fed from.
	TArray<TWeakObjectPtr<UMovieSceneTrack>> InstanceTracks;
	uint16 RootInstanceID = uint16(-1);
	uint16 RootInstanceSerial = 0;
};
