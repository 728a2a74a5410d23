/*
 * Brings a frame rate's two terms into the range the core divides with, and reports whether they
 * were kept, raised or beyond use.
 */
#include "core/settings/FrameRateTerms.h"

#include <algorithm>

namespace Tessaly
{

RateTerms SettleRateTerms(FrameRatePreset& preset)
{
    // Checked before the zeros, so that 0/3000000000 comes back with its zero untouched.
    if (preset.Numerator > MaxFrameRateTerm || preset.Denominator > MaxFrameRateTerm)
        return RateTerms::Unusable;
    if (preset.Numerator != 0 && preset.Denominator != 0)
        return RateTerms::Usable;
    // 30/0 becomes 30/1, and 0/0 becomes 1/1.
    preset.Numerator = std::max<uint64_t>(preset.Numerator, 1);
    preset.Denominator = std::max<uint64_t>(preset.Denominator, 1);
    return RateTerms::Raised;
}

std::string RateText(const FrameRatePreset& preset)
{
    return std::to_string(preset.Numerator) + "/" + std::to_string(preset.Denominator);
}

}
