// The metadata track's instance during playback: fed the track's sections in range, it drives
// the cameras from them.
#pragma once

#include "CoreMinimal.h"
#include "EntitySystem/TrackInstance/MovieSceneTrackInstance.h"

#include "VantorMovieSceneTrackInstance.generated.h"

UCLASS()
class VANTORRUNTIME_API UVantorMovieSceneTrackInstance : public UMovieSceneTrackInstance
{
	GENERATED_BODY()
};
