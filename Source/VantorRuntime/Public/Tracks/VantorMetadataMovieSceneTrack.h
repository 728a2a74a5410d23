// The Sequencer track of an exported take's per-frame camera metadata, bound to the camera's
// binding; its sections drive the camera while they are active.
#pragma once

#include "MovieSceneTrack.h"

#include "VantorMetadataMovieSceneTrack.generated.h"

UCLASS()
class VANTORRUNTIME_API UVantorMetadataMovieSceneTrack : public UMovieSceneTrack
{
	GENERATED_BODY()
};
