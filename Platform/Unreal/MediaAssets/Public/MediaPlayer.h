// UMediaPlayer: plays one media source at a time.
#pragma once

#include "MediaSource.h"

#include "MediaPlayer.generated.h"

UCLASS(BlueprintType)
class MEDIAASSETS_API UMediaPlayer : public UObject
{
	GENERATED_BODY()

public:
	// False, with nothing open, for no source or one that does not validate.
	bool OpenSource(UMediaSource* MediaSource);
	void Close();
	bool IsPlaying() const { return Playing != nullptr; }
	UMediaSource* GetPlayingSource() const { return Playing; }

private:
	UPROPERTY()
	UMediaSource* Playing = nullptr;
};
