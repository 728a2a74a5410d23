// UMediaTexture: the texture a media player's frames are drawn into.
#pragma once

#include "Engine/Texture.h"
#include "MediaPlayer.h"

#include "MediaTexture.generated.h"

UCLASS(BlueprintType)
class MEDIAASSETS_API UMediaTexture : public UTexture
{
	GENERATED_BODY()

public:
	UPROPERTY()
	bool AutoClear = false;

	void SetMediaPlayer(UMediaPlayer* NewMediaPlayer) { MediaPlayer = NewMediaPlayer; }
	UMediaPlayer* GetMediaPlayer() const { return MediaPlayer; }
	// Counted: the resource follows the player from then on.
	void UpdateResource() { ++ResourceUpdates; }
	int32 GetResourceUpdateCount() const { return ResourceUpdates; }

private:
	UPROPERTY()
	UMediaPlayer* MediaPlayer = nullptr;
	int32 ResourceUpdates = 0;
};
