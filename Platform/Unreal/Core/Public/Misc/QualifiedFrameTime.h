// FQualifiedFrameTime: a frame time together with the rate it counts in.
#pragma once

#include "Misc/FrameRate.h"
#include "Misc/Timecode.h"

struct FQualifiedFrameTime
{
	FFrameTime Time;
	FFrameRate Rate;

	FQualifiedFrameTime() = default;
	FQualifiedFrameTime(const FFrameTime& InTime, const FFrameRate& InRate) : Time(InTime), Rate(InRate) {}
	FQualifiedFrameTime(const FTimecode& Timecode, const FFrameRate& InRate) : Time(Timecode.ToFrameNumber(InRate)), Rate(InRate) {}

	double AsSeconds() const { return Rate.AsSeconds(Time); }
	FTimecode ToTimecode() const { return FTimecode::FromFrameNumber(Time.FloorToFrame(), Rate); }
};
