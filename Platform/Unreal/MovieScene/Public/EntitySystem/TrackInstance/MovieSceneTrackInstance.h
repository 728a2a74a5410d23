// UMovieSceneTrackInstance: one per track of an evaluated sequence, fed the track's sections in
// range as inputs. The evaluation initialises it, updates its inputs when they change and
// animates it at every evaluation, and destroys it when no input is left.
#pragma once

#include "Containers/ArrayView.h"
#include "EntitySystem/MovieSceneSequenceInstance.h"
#include "UObject/Object.h"

#include "MovieSceneTrackInstance.generated.h"

class UMovieSceneEntitySystemLinker;
class UMovieSceneSection;

USTRUCT()
struct MOVIESCENE_API FMovieSceneTrackInstanceInput
{
	GENERATED_BODY()

	UPROPERTY()
	UMovieSceneSection* Section = nullptr;

	UE::MovieScene::FInstanceHandle InstanceHandle;

	friend bool operator==(const FMovieSceneTrackInstanceInput& A, const FMovieSceneTrackInstanceInput& B) { return A.Section == B.Section && A.InstanceHandle == B.InstanceHandle; }
};

UCLASS(abstract)
class MOVIESCENE_API UMovieSceneTrackInstance : public UObject
{
	GENERATED_BODY()

public:
	UMovieSceneTrackInstance() = default;
	explicit UMovieSceneTrackInstance(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer) {}

	void Initialize(UObject* InAnimatedObject, UMovieSceneEntitySystemLinker* InLinker);
	void Animate() { OnAnimate(); }
	void Destroy() { OnDestroyed(); }
	void UpdateInputs(TArray<FMovieSceneTrackInstanceInput>&& InNewInputs);

	TArrayView<const FMovieSceneTrackInstanceInput> GetInputs() const { return Inputs; }
	UMovieSceneEntitySystemLinker* GetLinker() const { return Linker; }
	UObject* GetAnimatedObject() const { return AnimatedObject; }

protected:
	virtual void OnInitialize() {}
	virtual void OnAnimate() {}
	virtual void OnBeginUpdateInputs() {}
	virtual void OnInputAdded(const FMovieSceneTrackInstanceInput& /*InInput*/) {}
	virtual void OnInputRemoved(const FMovieSceneTrackInstanceInput& /*InInput*/) {}
	virtual void OnEndUpdateInputs() {}
	virtual void OnDestroyed() {}

private:
	UPROPERTY()
	UObject* AnimatedObject = nullptr;

	UPROPERTY()
	UMovieSceneEntitySystemLinker* Linker = nullptr;

	UPROPERTY()
	TArray<FMovieSceneTrackInstanceInput> Inputs;
};
