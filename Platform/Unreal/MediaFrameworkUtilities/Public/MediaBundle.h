// UMediaBundle: a media source with the player and texture that show it, its inner assets.
#pragma once

#include "Delegates/Delegate.h"
#include "MediaPlayer.h"
#include "MediaTexture.h"

#include "MediaBundle.generated.h"

UCLASS(BlueprintType)
class MEDIAFRAMEWORKUTILITIES_API UMediaBundle : public UObject
{
	GENERATED_BODY()

public:
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnMediaStateChanged, bool /*bIsPlaying*/);

	UPROPERTY()
	UMediaSource* MediaSource = nullptr;

	UMediaPlayer* GetMediaPlayer() const { return MediaPlayer; }
	UMediaTexture* GetMediaTexture() const { return MediaTexture; }
	// Plays the source in the bundle's player; false without a player or a source that opens.
	bool OpenMediaSource();
	// Stops playing; the listeners hear it once per open.
	void CloseMediaSource();
	// The player and the texture "T_<Bundle>_BC" in "<Bundle>_InnerAssets/" beside the bundle,
	// in packages of their own not yet saved; false when either cannot be made.
	bool CreateInternalsEditor();
	FOnMediaStateChanged& OnMediaStateChanged() { return MediaStateChanged; }

private:
	UPROPERTY()
	UMediaPlayer* MediaPlayer = nullptr;
	UPROPERTY()
	UMediaTexture* MediaTexture = nullptr;
	int32 OpenCount = 0;
	FOnMediaStateChanged MediaStateChanged;
};
