// FQualifiedFrameTime: a frame time with the rate it counts in.
#pragma once

#include "Misc/FrameRate.h"
#include "Misc/FrameTime.h"

struct FQualifiedFrameTime
{
	FQualifiedFrameTime() = default;
	FQualifiedFrameTime(FFrameTime InTime, FFrameRate InRate) : Time(InTime), Rate(InRate) {}

	double AsSeconds() const { return Rate.AsSeconds(Time); }

	FFrameTime Time;
	FFrameRate Rate;
};
