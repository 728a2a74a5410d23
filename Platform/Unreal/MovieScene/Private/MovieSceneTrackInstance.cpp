/*
 * Hands a track instance its object and linker, then compares each new set of inputs with the last
 * one.
 */
#include "EntitySystem/TrackInstance/MovieSceneTrackInstance.h"

void UMovieSceneTrackInstance::Initialize(UObject* InAnimatedObject, UMovieSceneEntitySystemLinker* InLinker)
{
	AnimatedObject = InAnimatedObject;
	Linker = InLinker;
	OnInitialize();
}

void UMovieSceneTrackInstance::UpdateInputs(TArray<FMovieSceneTrackInstanceInput>&& InNewInputs)
{
	OnBeginUpdateInputs();
	// Going from inputs A, B to B, C, A is removed while Inputs still holds the old set; C is
	// added once it holds the new.
	for (const FMovieSceneTrackInstanceInput& Old : TArray<FMovieSceneTrackInstanceInput>(Inputs))
	{
		if (!InNewInputs.Contains(Old)) OnInputRemoved(Old);
	}
	const TArray<FMovieSceneTrackInstanceInput> Previous = Inputs;
	Inputs = MoveTemp(InNewInputs);
	for (const FMovieSceneTrackInstanceInput& New : Inputs)
	{
		if (!Previous.Contains(New)) OnInputAdded(New);
	}
	OnEndUpdateInputs();
}
