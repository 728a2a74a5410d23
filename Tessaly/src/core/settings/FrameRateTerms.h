#pragma once

#include <cstdint>
#include <string>

#include "Tessaly/Equipment.h"

namespace Tessaly
{

// The largest term a frame rate may have: the engine holds a rate's terms as signed 32-bit numbers.
inline constexpr uint64_t MaxFrameRateTerm = 2147483647;

enum class RateTerms : uint8_t
{
    Usable,
    Raised,
    Unusable
};

// One rule for every rate the core keeps: a zero term would divide by zero and is raised to 1;
// a term past the largest (a negative number read as unsigned among them) leaves the rate
// unusable and unchanged.
RateTerms SettleRateTerms(FrameRatePreset& preset);

// "30000/1001", for log lines.
std::string RateText(const FrameRatePreset& preset);

}
