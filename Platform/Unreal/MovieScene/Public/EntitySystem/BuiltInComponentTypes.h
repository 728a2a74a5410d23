// FBuiltInComponentTypes: the entity system's own component types and tags.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

class UMovieSceneSection;
class UMovieSceneTrackInstance;

namespace UE::MovieScene
{
	struct FComponentTypeID
	{
		int32 Index = INDEX_NONE;
		friend bool operator==(FComponentTypeID A, FComponentTypeID B) { return A.Index == B.Index; }
	};

	// A section's entity of a track-instance system: one instance of the class per track is fed
	// the track's sections.
	struct FMovieSceneTrackInstanceComponent
	{
		const UMovieSceneSection* Owner = nullptr;
		TSubclassOf<UMovieSceneTrackInstance> TrackInstanceClass;
	};

	struct MOVIESCENE_API FBuiltInComponentTypes
	{
		static FBuiltInComponentTypes* Get();

		FComponentTypeID TrackInstance{0};
		struct
		{
			FComponentTypeID NeedsLink{100};
			FComponentTypeID NeedsUnlink{101};
			FComponentTypeID Root{102};
		} Tags;
	};
}
