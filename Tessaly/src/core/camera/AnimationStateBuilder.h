#pragma once

#include <cstdint>

#include "Tessaly/AnimationState.h"
#include "Tessaly/Maths.h"
#include "core/camera/CameraLensValues.h"

namespace Tessaly
{

class CameraStateTracking;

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
