// FMovieSceneBinding: an object binding of a movie scene: its object id and the tracks bound.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Misc/Guid.h"

class UMovieSceneTrack;

class MOVIESCENE_API FMovieSceneBinding
{
public:
	FMovieSceneBinding(const FGuid& InObjectGuid, const FString& InBindingName) : ObjectGuid(InObjectGuid), BindingName(InBindingName) {}

	const FGuid& GetObjectGuid() const { return ObjectGuid; }
	const FString& GetName() const { return BindingName; }
	const TArray<UMovieSceneTrack*>& GetTracks() const { return Tracks; }
	void AddTrack(UMovieSceneTrack& Track) { Tracks.Add(&Track); }

private:
	FGuid ObjectGuid;
	FString BindingName;
	TArray<UMovieSceneTrack*> Tracks;
};
