// FMovieSceneBinding: an object binding of a movie scene: its object id and the tracks bound.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Misc/Guid.h"
#include "UObject/ObjectMacros.h"

#include "MovieSceneBinding.generated.h"

// Ties an object id to its tracks; the id and name come from the constructor, and tracks are
// appended one at a time.
class UMovieSceneTrack;

USTRUCT()
struct MOVIESCENE_API FMovieSceneBinding
{
	GENERATED_BODY()

	FMovieSceneBinding() = default;
	FMovieSceneBinding(const FGuid& InObjectGuid, const FString& InBindingName) : ObjectGuid(InObjectGuid), BindingName(InBindingName) {}

	const FGuid& GetObjectGuid() const { return ObjectGuid; }
	const FString& GetName() const { return BindingName; }
	const TArray<UMovieSceneTrack*>& GetTracks() const { return Tracks; }
	// Taking a reference keeps null out of the list, but there is no duplicate check: a track
	// added twice is listed twice.
	void AddTrack(UMovieSceneTrack& Track) { Tracks.Add(&Track); }

private:
	UPROPERTY()
	FGuid ObjectGuid;
	UPROPERTY()
	FString BindingName;
	UPROPERTY()
	TArray<UMovieSceneTrack*> Tracks;
};
