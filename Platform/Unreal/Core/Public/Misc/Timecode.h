// FTimecode: hours, minutes, seconds and frames, with the drop-frame count of 29.97 and 59.94
// (frame numbers 0 and 1, or 0 to 3, are skipped each minute except every tenth).
#pragma once

#include "Misc/FrameRate.h"

struct CORE_API FTimecode
{
	int32 Hours = 0;
	int32 Minutes = 0;
	int32 Seconds = 0;
	int32 Frames = 0;
	float Subframe = 0.0f;
	bool bDropFrameFormat = false;

	FTimecode() = default;
	FTimecode(int32 InHours, int32 InMinutes, int32 InSeconds, int32 InFrames, bool bInDropFrame)
		: Hours(InHours), Minutes(InMinutes), Seconds(InSeconds), Frames(InFrames), bDropFrameFormat(bInDropFrame) {}

	static bool IsDropFormatTimecodeSupported(const FFrameRate& Rate);
	FFrameNumber ToFrameNumber(const FFrameRate& Rate) const;
	static FTimecode FromFrameNumber(const FFrameNumber& Frame, const FFrameRate& Rate, bool bDropFrame);
	static FTimecode FromFrameNumber(const FFrameNumber& Frame, const FFrameRate& Rate)
	{
		return FromFrameNumber(Frame, Rate, IsDropFormatTimecodeSupported(Rate));
	}
	// "HH:MM:SS:FF", or "HH:MM:SS;FF" in drop-frame format.
	FString ToString(bool bForceSignDisplay = false) const;

	bool operator==(const FTimecode& Other) const
	{
		return Hours == Other.Hours && Minutes == Other.Minutes && Seconds == Other.Seconds && Frames == Other.Frames
			&& Subframe == Other.Subframe && bDropFrameFormat == Other.bDropFrameFormat;
	}
	bool operator!=(const FTimecode& Other) const { return !(*this == Other); }
};
