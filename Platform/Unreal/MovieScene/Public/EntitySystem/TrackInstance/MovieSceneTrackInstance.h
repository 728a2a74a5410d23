// UMovieSceneTrackInstance: one per track of an evaluated sequence, fed the track's sections in
// range as inputs.
#pragma once

#include "UObject/Object.h"

#include "MovieSceneTrackInstance.generated.h"

UCLASS(abstract)
class MOVIESCENE_API UMovieSceneTrackInstance : public UObject
{
	GENERATED_BODY()

public:
	UMovieSceneTrackInstance() = default;
	explicit UMovieSceneTrackInstance(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer) {}

protected:
	virtual void OnInitialize() {}
	virtual void OnAnimate() {}
	virtual void OnBeginUpdateInputs() {}
	virtual void OnEndUpdateInputs() {}
	virtual void OnDestroyed() {}
};
