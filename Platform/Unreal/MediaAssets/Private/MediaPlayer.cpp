#include "MediaPlayer.h"

#include "HAL/PlatformTime.h"
#include "MediaPlayerVideo.h"

#include <utility>

namespace
{
	const FString FileScheme = TEXT("file://");
}

UMediaPlayer::UMediaPlayer() : Video(MakeShared<UE::StandIn::FMediaPlayerVideo>())
{
}

bool UMediaPlayer::OpenSource(UMediaSource* MediaSource)
{
	Close();
	if (!MediaSource || !MediaSource->Validate()) return false;
	const FString Url = MediaSource->GetUrl();
	if (Url.StartsWith(FileScheme, ESearchCase::CaseSensitive))
	{
		UE::StandIn::FDecodedVideo Decoded;
		if (!UE::StandIn::DecodeVideoFile(Url.RightChop(FileScheme.Len()), Decoded)) return false;
		Video->Open(std::move(Decoded));
		Video->SetLooping(Loop, FPlatformTime::Seconds());
	}
	Playing = MediaSource;
	if (PlayOnOpen) Play();
	return true;
}

void UMediaPlayer::Close()
{
	Playing = nullptr;
	Video->Close();
}

bool UMediaPlayer::Play()
{
	if (!Playing) return false;
	Video->Play(FPlatformTime::Seconds());
	return true;
}

bool UMediaPlayer::Pause()
{
	if (!Playing) return false;
	Video->Pause(FPlatformTime::Seconds());
	return true;
}

bool UMediaPlayer::IsPlaying() const
{
	return Playing && Video->IsPlaying();
}

bool UMediaPlayer::SetLooping(bool Looping)
{
	Loop = Looping;
	Video->SetLooping(Looping, FPlatformTime::Seconds());
	return true;
}

bool UMediaPlayer::IsLooping() const
{
	return Loop;
}

FIntPoint UMediaPlayer::GetVideoTrackDimensions(int32 TrackIndex, int32 FormatIndex) const
{
	return TrackIndex == 0 && FormatIndex == 0 ? Video->GetSize() : FIntPoint(0, 0);
}
