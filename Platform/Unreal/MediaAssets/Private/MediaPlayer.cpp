#include "MediaPlayer.h"

bool UMediaPlayer::OpenSource(UMediaSource* MediaSource)
{
	Close();
	if (!MediaSource || !MediaSource->Validate()) return false;
	Playing = MediaSource;
	return true;
}

void UMediaPlayer::Close()
{
	Playing = nullptr;
}
