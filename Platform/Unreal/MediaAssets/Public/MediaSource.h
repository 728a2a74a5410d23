// UMediaSource: what a media player opens.
#pragma once

#include "UObject/Object.h"

#include "MediaSource.generated.h"

UCLASS(abstract, BlueprintType)
class MEDIAASSETS_API UMediaSource : public UObject
{
	GENERATED_BODY()

public:
	// Whether a player can open it.
	virtual bool Validate() const { return true; }
	// Where the media is; empty for media of no location.
	virtual FString GetUrl() const { return FString(); }
};
