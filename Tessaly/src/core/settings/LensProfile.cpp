/*
 * Forces a lens profile's numbers into consistent ranges. Each minimum is settled before the
 * maximum that depends on it, and the squeeze before the overscan, so the order of the steps
 * matters.
 */
#include "Tessaly/LensProfile.h"

namespace Tessaly
{

namespace
{

constexpr uint8_t PrimeFocus = 0;
constexpr uint8_t AnamorphicLens = 1;
constexpr uint8_t NoDistortion = 0;

constexpr float SmallestFocalLength = 0.01f;
constexpr float SmallestFStop = 0.01f;
constexpr float LeastSqueeze = 1.0f;
constexpr float MostSqueeze = 2.5f;
constexpr float LeastOverscan = 1.0f;

// Written so that a NaN gives way to the bound.
float AtLeast(float value, float bound)
{
    return value >= bound ? value : bound;
}

float AtMost(float value, float bound)
{
    return value <= bound ? value : bound;
}

float Clamp(float value, float lower, float upper)
{
    // The lower bound goes first, so a NaN ends at lower.
    return AtMost(AtLeast(value, lower), upper);
}

}

void LensProfile::Sanitize()
{
    MinFocalLength = AtLeast(MinFocalLength, SmallestFocalLength);
    MaxFocalLength = AtLeast(MaxFocalLength, SmallestFocalLength);
    // A prime lens of 35 to 50 becomes 35 to 35; a zoom of 70 to 24 becomes 70 to 70.
    MaxFocalLength = FocusType == PrimeFocus ? MinFocalLength : AtLeast(MaxFocalLength, MinFocalLength);

    MinFStop = AtLeast(MinFStop, SmallestFStop);
    MaxFStop = AtLeast(AtLeast(MaxFStop, SmallestFStop), MinFStop);

    SqueezeRatio = LensType == AnamorphicLens ? Clamp(SqueezeRatio, LeastSqueeze, MostSqueeze) : LeastSqueeze;
    // The ceiling follows the squeeze just settled: 2.0 for a squeeze of 1.0, 5.0 for 2.5.
    OverscanFactor =
        DistortionMode != NoDistortion ? Clamp(OverscanFactor, LeastOverscan, 2.0f * SqueezeRatio) : LeastOverscan;
}

}
