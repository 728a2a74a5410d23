/*
 * Keeps the data of a sequence: the movie scene's playback range and section list, and the level
 * sequence's map from binding ids to live objects. Initialize must run first, as it creates the
 * movie scene under the sequence.
 */
#include "MovieScene.h"

#include "LevelSequence.h"
#include "UObject/UObjectGlobals.h"

void UMovieScene::SetPlaybackRange(const TRange<FFrameNumber>& NewRange, bool bAlwaysMarkDirty)
{
	if (PlaybackRange.Get() == NewRange && !bAlwaysMarkDirty) return;
	PlaybackRange.Set(NewRange);
	MarkPackageDirty();
}

void UMovieScene::SetPlaybackRange(FFrameNumber Start, int32 Duration, bool bAlwaysMarkDirty)
{
	// The end is exclusive: start 100 with duration 50 covers frames 100 to 149.
	SetPlaybackRange(TRange<FFrameNumber>(Start, FFrameNumber(Start.Value + Duration)), bAlwaysMarkDirty);
}

void ULevelSequence::Initialize()
{
	MovieScene = NewObject<UMovieScene>(this, GetFName(), RF_Transactional);
	MovieScene->SetDisplayRate(FFrameRate(30, 1));
	MovieScene->SetTickResolutionDirectly(FFrameRate(24000, 1));
}

void ULevelSequence::BindPossessableObject(const FGuid& ObjectId, UObject& PossessedObject, UObject*)
{
	// One id can hold several objects, and binding the same object twice adds it twice.
	BindingReferences.FindOrAdd(ObjectId).Add(&PossessedObject);
}

void ULevelSequence::LocateBoundObjects(const FGuid& ObjectId, UObject*, TArray<UObject*>& OutObjects) const
{
	const TArray<TWeakObjectPtr<UObject>>* Bound = BindingReferences.Find(ObjectId);
	if (!Bound) return;
	for (const TWeakObjectPtr<UObject>& Object : *Bound)
	{
		// The references are weak, so destroyed objects drop out here; what OutObjects already
		// held is kept.
		if (Object.IsValid()) OutObjects.Add(Object.Get());
	}
}

TArray<UMovieSceneSection*> UMovieScene::GetAllSections() const
{
	TArray<UMovieSceneSection*> Sections;
	for (const UMovieSceneTrack* Track : Tracks) Sections.Append(Track->GetAllSections());
	if (CameraCutTrack) Sections.Append(CameraCutTrack->GetAllSections());
	for (const FMovieSceneBinding& Binding : ObjectBindings)
	{
		for (const UMovieSceneTrack* Track : Binding.GetTracks()) Sections.Append(Track->GetAllSections());
	}
	return Sections;
}
