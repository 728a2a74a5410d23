/*
 * Adds spawnables to a movie scene and looks up its bindings by guid or by track. The spawnable's
 * own guid is also given to its binding, which is what links the two lists.
 */
#include "MovieScene.h"

FGuid UMovieScene::AddSpawnable(const FString& Name, UObject& ObjectTemplate)
{
	const FMovieSceneSpawnable& Spawnable = Spawnables.Add_GetRef(FMovieSceneSpawnable(Name, ObjectTemplate));
	SpawnableTemplates.Add(&ObjectTemplate);
	ObjectBindings.Add(FMovieSceneBinding(Spawnable.GetGuid(), Name));
	return Spawnable.GetGuid();
}

FMovieSceneSpawnable* UMovieScene::FindSpawnable(const FGuid& Guid)
{
	// The result points into the Spawnables array, so adding another spawnable may leave it
	// dangling.
	return Spawnables.FindByPredicate([&Guid](const FMovieSceneSpawnable& Spawnable) { return Spawnable.GetGuid() == Guid; });
}

FMovieScenePossessable* UMovieScene::FindPossessable(const FGuid& Guid)
{
	return Possessables.FindByPredicate([&Guid](const FMovieScenePossessable& Possessable) { return Possessable.GetGuid() == Guid; });
}

bool UMovieScene::FindTrackBinding(const UMovieSceneTrack& InTrack, FGuid& OutGuid) const
{
	for (const FMovieSceneBinding& Binding : ObjectBindings)
	{
		// The cast only lets the pointer be compared with the stored ones; the track is not
		// changed.
		if (Binding.GetTracks().Contains(const_cast<UMovieSceneTrack*>(&InTrack)))
		{
			OutGuid = Binding.GetObjectGuid();
			return true;
		}
	}
	return false;
}
