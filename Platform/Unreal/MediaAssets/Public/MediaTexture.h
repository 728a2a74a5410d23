// UMediaTexture: the texture a media player's frames are drawn into. Its render resource shows
// the player's frame of the moment, the size of the player's video; without a player, or before
// one opens a video, it has no pixels.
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

	void SetMediaPlayer(UMediaPlayer* NewMediaPlayer);
	UMediaPlayer* GetMediaPlayer() const { return MediaPlayer; }
	// Counted: the resource follows the player from then on.
	void UpdateResource() override;
	int32 GetResourceUpdateCount() const { return ResourceUpdates; }

	// A loaded texture follows its player from the start.
	void Serialize(FArchive& Ar) override;

protected:
	FTextureResource* CreateResource() override;

private:
	UPROPERTY()
	UMediaPlayer* MediaPlayer = nullptr;
	int32 ResourceUpdates = 0;
};
