#pragma once

#include <cstdint>
#include <optional>

#include "Tessaly/Vector2.h"

namespace Tessaly
{

// The lens values an animation state carries, as the camera parameters and the selected
// equipment give them.
struct CameraLensValues
{
    float FocalLength = 0.0f;
    float FocusDistance = 0.0f;
    float FStop = 0.0f;
    float ShutterAngle = 0.0f;
    int32_t ISO = 0;
    float NDFilterStrength = 0.0f;
    // Width and height of the selected output format; none when the project names no known format.
    std::optional<Vector2> Filmback;
    // Of the selected lens; none when the project names no known lens.
    std::optional<float> SqueezeRatio;
};

}
