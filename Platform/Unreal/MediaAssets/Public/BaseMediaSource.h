// UBaseMediaSource: the base of the engine's own media sources.
#pragma once

#include "MediaSource.h"

#include "BaseMediaSource.generated.h"

UCLASS(abstract, BlueprintType)
class MEDIAASSETS_API UBaseMediaSource : public UMediaSource
{
	GENERATED_BODY()
};
