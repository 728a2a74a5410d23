#include "MediaPlayerVideo.h"

#include <cmath>
#include <utility>

namespace UE::StandIn
{
	void FMediaPlayerVideo::Open(FDecodedVideo InVideo)
	{
		FScopeLock Guard(&Lock);
		Video = std::move(InVideo);
		bPlaying = false;
		PausedPosition = 0.0;
	}

	void FMediaPlayerVideo::Close()
	{
		Open(FDecodedVideo());
	}

	void FMediaPlayerVideo::Play(double Now)
	{
		FScopeLock Guard(&Lock);
		if (bPlaying) return;
		bPlaying = true;
		PlayedFrom = Now;
	}

	void FMediaPlayerVideo::Pause(double Now)
	{
		FScopeLock Guard(&Lock);
		PausedPosition = PositionAt(Now);
		bPlaying = false;
	}

	void FMediaPlayerVideo::SetLooping(bool bInLooping, double Now)
	{
		FScopeLock Guard(&Lock);
		// The frame shown stays where it is.
		PausedPosition = PositionAt(Now);
		PlayedFrom = Now;
		bLooping = bInLooping;
	}

	bool FMediaPlayerVideo::IsLooping() const
	{
		FScopeLock Guard(&Lock);
		return bLooping;
	}

	bool FMediaPlayerVideo::IsPlaying() const
	{
		FScopeLock Guard(&Lock);
		return bPlaying;
	}

	FIntPoint FMediaPlayerVideo::GetSize() const
	{
		FScopeLock Guard(&Lock);
		return Video.Size;
	}

	double FMediaPlayerVideo::GetFrameRate() const
	{
		FScopeLock Guard(&Lock);
		return Video.FrameRate;
	}

	double FMediaPlayerVideo::PositionAt(double Now) const
	{
		const double Position = bPlaying ? PausedPosition + (Now - PlayedFrom) : PausedPosition;
		const double Duration = Video.FrameRate > 0.0 ? Video.Frames.Num() / Video.FrameRate : 0.0;
		if (Duration <= 0.0) return 0.0;
		if (bLooping) return std::fmod(Position, Duration);
		return FMath::Min(Position, Duration);
	}

	bool FMediaPlayerVideo::ReadFrame(double Now, TArray<FColor>& Pixels) const
	{
		FScopeLock Guard(&Lock);
		if (Video.Frames.IsEmpty()) return false;
		const int32 Index = FMath::Clamp(static_cast<int32>(PositionAt(Now) * Video.FrameRate), 0, Video.Frames.Num() - 1);
		Pixels = Video.Frames[Index];
		return true;
	}
}
