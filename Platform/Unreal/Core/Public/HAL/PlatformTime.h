// FPlatformTime: seconds since start-up. The stand-in has one scripted clock that feeds
// FPlatformTime, FDateTime and FApp; only the frame loop and tests move it.
#pragma once

#include "CoreTypes.h"

struct CORE_API FPlatformTime
{
	static double Seconds();
};

namespace UE::StandIn
{
	// Moves the scripted clock forward; a negative or non-finite step is ignored.
	CORE_API void AdvanceClock(double Seconds);
}
