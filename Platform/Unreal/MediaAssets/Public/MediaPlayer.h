// UMediaPlayer: plays one media source at a time. A file source's video is decoded when it
// opens; its frames follow the clock while it plays, and the media textures drawing the player
// show the frame of the moment.
#pragma once

#include "MediaSource.h"
#include "Templates/SharedPointer.h"

#include "MediaPlayer.generated.h"

namespace UE::StandIn
{
	class FMediaPlayerVideo;
}

UCLASS(BlueprintType)
class MEDIAASSETS_API UMediaPlayer : public UObject
{
	GENERATED_BODY()

public:
	UMediaPlayer();

	// False, with nothing open, for no source, one that does not validate, or a file that does
	// not decode.
	bool OpenSource(UMediaSource* MediaSource);
	void Close();
	bool Play();
	bool Pause();
	bool IsPlaying() const;
	bool SetLooping(bool Looping);
	bool IsLooping() const;
	UMediaSource* GetPlayingSource() const { return Playing; }
	// The open video's size; zero without one.
	FIntPoint GetVideoTrackDimensions(int32 TrackIndex, int32 FormatIndex) const;

	// Whether playback starts as the source opens.
	UPROPERTY(EditAnywhere, Category = "Playback")
	bool PlayOnOpen = true;

protected:
	UPROPERTY(EditAnywhere, Category = "Playback")
	bool Loop = false;

private:
	friend class UMediaTexture;

	UPROPERTY()
	UMediaSource* Playing = nullptr;

	TSharedPtr<UE::StandIn::FMediaPlayerVideo> Video;
};
