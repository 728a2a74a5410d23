// The stand-in RHI's counters, shared by its sources.
#pragma once

#include "CoreTypes.h"

#include <atomic>

namespace UE::StandIn
{
	// LiveTextures, MappedSurfaces and LockedReadbacks rise and fall with what is held now; the
	// others only grow, so a test compares two readings.
	struct FRHICounters
	{
		std::atomic<int32> Draws{0};
		std::atomic<int32> Copies{0};
		std::atomic<int32> Maps{0};
		std::atomic<int32> Unmaps{0};
		std::atomic<int32> LiveTextures{0};
		std::atomic<int32> MappedSurfaces{0};
		std::atomic<int32> ReadbackCopies{0};
		std::atomic<int32> GPUFlushes{0};
		std::atomic<int32> LockedReadbacks{0};
		std::atomic<int32> Transitions{0};
	};
	FRHICounters& RHICounters();
}
