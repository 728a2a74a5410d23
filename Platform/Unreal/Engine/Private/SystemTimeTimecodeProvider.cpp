/*
 * Turns the local time of day into a timecode at the provider's frame rate, with the rest as
 * subframe: at 30/1, 1.55 seconds past midnight is frame 46 and about half a frame.
 */
#include "SystemTimeTimecodeProvider.h"

#include "Misc/DateTime.h"

#include <cmath>

FTimecode USystemTimeTimecodeProvider::GetTimecode() const
{
	constexpr int64 TicksPerDay = 864'000'000'000;
	const double SecondsOfDay = static_cast<double>(FDateTime::Now().GetTicks() % TicksPerDay) / 10'000'000.0;
	const double Frames = SecondsOfDay * FrameRate.Numerator / FrameRate.Denominator;
	const double Whole = std::floor(Frames);
	FTimecode Timecode = FTimecode::FromFrameNumber(FFrameNumber(static_cast<int32>(Whole)), FrameRate, false);
	Timecode.Subframe = static_cast<float>(Frames - Whole);
	return Timecode;
}
