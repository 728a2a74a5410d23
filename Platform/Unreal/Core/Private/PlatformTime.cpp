/*
 * Keeps a clock that starts at zero and moves only when AdvanceClock adds finite, positive
 * seconds.
 */
#include "HAL/PlatformTime.h"

#include <atomic>
#include <cmath>

namespace
{
	std::atomic<double>& Clock()
	{
		static std::atomic<double> Seconds{0.0};
		return Seconds;
	}
}

double FPlatformTime::Seconds()
{
	return Clock().load();
}

void UE::StandIn::AdvanceClock(double Seconds)
{
	if (std::isfinite(Seconds) && Seconds > 0.0)
	{
		Clock().store(Clock().load() + Seconds);
	}
}
