// A take recorded in memory as an operator shoots one: 60 frames a second, the tracker at 120
// poses a second, the lens moving. Shared by the benches that need real takes, in memory or on disk.
#pragma once

#include <cstdint>
#include <memory>

#include "takes/Recording.h"

namespace VantorBench
{

constexpr double FrameSeconds = 1.0 / 60.0;

std::unique_ptr<Tessaly::Recording> RecordTake(const char* name, double seconds, uint8_t platformMode);

}
