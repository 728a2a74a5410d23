#include "core/camera/FieldOfView.h"

#include <cmath>

namespace Tessaly
{

float ComputeFieldOfView(float filmbackWidth, float focalLength, float squeeze)
{
    // 180/pi as a 32-bit float; the result must match what the take evaluation computes.
    constexpr float DegreesPerRadian = 57.2957763671875f;
    if (!(focalLength > 0.0f))
        return 0.0f;
    return 2.0f * std::atan(filmbackWidth / ((focalLength + focalLength) / squeeze)) * DegreesPerRadian;
}

}
