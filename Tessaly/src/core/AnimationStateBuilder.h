#pragma once

#include <cstdint>
#include <optional>

#include "Tessaly/AnimationState.h"
#include "Tessaly/Maths.h"
#include "Tessaly/Vector2.h"

namespace Tessaly
{

class CameraStateTracking;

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

// Where the live tracked pose is placed.
struct CameraPlacement
{
    Vector ZeroPosition;
    Quaternion ZeroRotation;
    Rotator GlobalRotationOffset;
    Rotator LocalRotationOffset;
    float UpOrientation = 0.0f;
    float ComfortTilt = 0.0f;
};

// The lens values into the state; what needs a missing filmback or lens keeps the state's value.
void WriteLensValues(AnimationState& state, const CameraLensValues& lens);

// The live tracked pose (offsets and tracked rotation) in the given placement, with the lens
// values. Sensor size needs a filmback, the field of view a filmback and a lens. Only reads the
// tracking: the live lock deltas stay as they are.
AnimationState ComputeAnimationState(const CameraStateTracking& tracking, const CameraPlacement& placement,
                                     const CameraLensValues& lens);

}
