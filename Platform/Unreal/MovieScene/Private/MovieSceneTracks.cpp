/*
 * Builds and searches the structure of a movie scene: possessables, spawnables, their bindings and
 * the tracks on them. A possessable or spawnable shares its guid with an entry in ObjectBindings,
 * and tracks hang on that entry, so a binding must exist before AddTrack can succeed. The camera
 * cut track stands apart from the bindings, in a member of its own.
 */
#include "MovieScene.h"
#include "MovieSceneSection.h"
#include "Tracks/MovieSceneSubTrack.h"
#include "UObject/Class.h"

bool UMovieSceneSection::TryModify(bool bAlwaysMarkDirty)
{
	if (IsLocked()) return false;
	// Modify records the state for undo, so callers must call TryModify before they change
	// anything, and stop when it returns false.
	Modify(bAlwaysMarkDirty);
	return true;
}

UMovieSceneSubSection* UMovieSceneSubTrack::AddSequence(UMovieSceneSequence* Sequence)
{
	UMovieSceneSubSection* Section = NewObject<UMovieSceneSubSection>(this, UMovieSceneSubSection::StaticClass(), NAME_None, RF_Transactional);
	// The sequence is set first, so the section is already complete when the track receives it.
	Section->SetSequence(Sequence);
	AddSection(*Section);
	return Section;
}

FGuid UMovieScene::AddPossessable(const FString& Name, UClass* Class)
{
	const FMovieScenePossessable& Possessable = Possessables.Add_GetRef(FMovieScenePossessable(Name, Class));
	ObjectBindings.Add(FMovieSceneBinding(Possessable.GetGuid(), Name));
	return Possessable.GetGuid();
}

TArray<UMovieSceneTrack*> UMovieScene::FindTracks(UClass* TrackClass, const FGuid& ObjectGuid) const
{
	TArray<UMovieSceneTrack*> Found;
	// An invalid guid finds nothing, even if a binding were to carry one.
	if (!ObjectGuid.IsValid()) return Found;
	for (const FMovieSceneBinding& Binding : ObjectBindings)
	{
		if (Binding.GetObjectGuid() != ObjectGuid) continue;
		for (UMovieSceneTrack* Track : Binding.GetTracks())
		{
			// IsA also accepts subclasses, so asking for a base track class returns the tracks
			// derived from it.
			if (Track->IsA(TrackClass)) Found.Add(Track);
		}
	}
	return Found;
}

UMovieSceneTrack* UMovieScene::AddTrack(UClass* TrackClass, const FGuid& ObjectGuid)
{
	FMovieSceneBinding* Binding = ObjectBindings.FindByPredicate([&ObjectGuid](const FMovieSceneBinding& Candidate) { return Candidate.GetObjectGuid() == ObjectGuid; });
	// An unknown guid creates no track. A known one gets a new track on each call, even if it
	// already has one of that class.
	if (!Binding) return nullptr;
	UMovieSceneTrack* Track = NewObject<UMovieSceneTrack>(this, TrackClass, NAME_None, RF_Transactional);
	Binding->AddTrack(*Track);
	return Track;
}

// Both entries are stored as given; the caller must see to it that they carry the same guid, as
// nothing compares them here.
void UMovieScene::AddPossessable(const FMovieScenePossessable& Possessable, const FMovieSceneBinding& Binding)
{
	Possessables.Add(Possessable);
	ObjectBindings.Add(Binding);
}

FGuid UMovieScene::AddSpawnable(const FString& Name, UObject& Template)
{
	const FMovieSceneSpawnable& Spawnable = Spawnables.Add_GetRef(FMovieSceneSpawnable(Name, Template));
	ObjectBindings.Add(FMovieSceneBinding(Spawnable.GetGuid(), Name));
	return Spawnable.GetGuid();
}

FMovieSceneSpawnable* UMovieScene::FindSpawnable(const FGuid& Guid)
{
	return Spawnables.FindByPredicate([&Guid](const FMovieSceneSpawnable& Spawnable) { return Spawnable.GetGuid() == Guid; });
}

FMovieScenePossessable* UMovieScene::FindPossessable(const FGuid& Guid)
{
	return Possessables.FindByPredicate([&Guid](const FMovieScenePossessable& Possessable) { return Possessable.GetGuid() == Guid; });
}

UMovieSceneTrack* UMovieScene::AddCameraCutTrack(TSubclassOf<UMovieSceneTrack> TrackClass)
{
	// Only the first call creates a track. Later calls return that one whatever TrackClass they
	// pass.
	if (!CameraCutTrack) CameraCutTrack = NewObject<UMovieSceneTrack>(this, TrackClass.Get(), NAME_None, RF_Transactional);
	return CameraCutTrack;
}

UMovieSceneSubSection* UMovieSceneSubTrack::AddSequence(UMovieSceneSequence* Sequence, FFrameNumber StartTime, int32 Duration)
{
	UMovieSceneSubSection* Section = AddSequence(Sequence);
	// The range includes its start and excludes its end: start 100 with duration 50 covers frames
	// 100 to 149.
	Section->SetRange(TRange<FFrameNumber>(StartTime, FFrameNumber(StartTime.Value + Duration)));
	return Section;
}

bool UMovieScene::FindTrackBinding(const UMovieSceneTrack& InTrack, FGuid& OutGuid) const
{
	for (const FMovieSceneBinding& Binding : ObjectBindings)
	{
		if (Binding.GetTracks().Contains(const_cast<UMovieSceneTrack*>(&InTrack)))
		{
			OutGuid = Binding.GetObjectGuid();
			return true;
		}
	}
	// OutGuid is left untouched when no binding holds the track.
	return false;
}
