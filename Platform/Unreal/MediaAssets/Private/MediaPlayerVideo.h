// A player's decoded video and where its playback is. The player changes it on the game thread;
// the textures drawing the player read their frame from it on the render thread.
#pragma once

#include "CoreMinimal.h"
#include "HAL/CriticalSection.h"

namespace UE::StandIn
{
	struct FDecodedVideo
	{
		TArray<TArray<FColor>> Frames;
		FIntPoint Size = FIntPoint(0, 0);
		double FrameRate = 0.0;
	};

	class FMediaPlayerVideo
	{
	public:
		// Playback starts paused at the first frame.
		void Open(FDecodedVideo InVideo);
		void Close();
		void Play(double Now);
		void Pause(double Now);
		void SetLooping(bool bInLooping, double Now);
		bool IsLooping() const;
		bool IsPlaying() const;
		FIntPoint GetSize() const;
		double GetFrameRate() const;
		// The frame shown at that time of the clock; false with no video open.
		bool ReadFrame(double Now, TArray<FColor>& Pixels) const;

	private:
		// Seconds into the video at that time of the clock.
		double PositionAt(double Now) const;

		mutable FCriticalSection Lock;
		FDecodedVideo Video;
		bool bLooping = false;
		bool bPlaying = false;
		// Where a pause left playback, and the clock's time when it went on from there.
		double PausedPosition = 0.0;
		double PlayedFrom = 0.0;
	};

	// Every frame of a video file, as 8-bit colour; false with a log line when it cannot be read.
	bool DecodeVideoFile(const FString& Path, FDecodedVideo& Video);
}
