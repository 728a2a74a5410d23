// ETimespan: the tick counts of the engine's time spans (one tick is 100 ns).
#pragma once

#include "CoreTypes.h"

namespace ETimespan
{
	inline constexpr int64 TicksPerMillisecond = 10'000;
	inline constexpr int64 TicksPerSecond = 10'000'000;
	inline constexpr int64 TicksPerMinute = 600'000'000;
	inline constexpr int64 TicksPerHour = 36'000'000'000;
	inline constexpr int64 TicksPerDay = 864'000'000'000;
}
