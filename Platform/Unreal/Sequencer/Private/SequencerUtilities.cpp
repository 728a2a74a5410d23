#include "SequencerUtilities.h"

#include "MovieScene.h"
#include "MovieSceneSequence.h"

FGuid FSequencerUtilities::CreateOrReplaceBinding(TSharedPtr<ISequencer>, UMovieSceneSequence* Sequence, UObject* InObject, const FCreateBindingParams& Params)
{
	UMovieScene* MovieScene = Sequence ? Sequence->GetMovieScene() : nullptr;
	if (!MovieScene || !InObject) return FGuid();
	const FString Name = Params.BindingNameOverride.IsEmpty() ? InObject->GetName() : Params.BindingNameOverride;
	if (InObject->GetOuter() == MovieScene) return MovieScene->AddSpawnable(Name, *InObject);
	const FGuid Guid = MovieScene->AddPossessable(Name, InObject->GetClass());
	Sequence->BindPossessableObject(Guid, *InObject, nullptr);
	return Guid;
}
