#pragma once

#include <cstdint>

#include "RecordedTake.h"
#include "Tessaly/ProjectRecords.h"

namespace VantorBench
{

constexpr double TakeSeconds = 600.0;

// Adds a take of the seconds shot at 60 frames a second, with the tracker at 120 poses a second,
// kept in memory only; returns its id.
uint32_t AddTake(const char* name, double seconds, uint8_t platformMode = Tessaly::PlatformSettings::NoPlatform);
// The same, ten minutes long.
uint32_t AddLongTake(const char* name, uint8_t platformMode = Tessaly::PlatformSettings::NoPlatform);
// One such take, added on first use to the core bound by InitializeOnce.
uint32_t LongTake();

}
