#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/Maths.h"

namespace Tessaly
{

// The evaluated state of a camera at one moment, copied by value into the host's record.
struct AnimationState
{
    Vector Position;
    Quaternion Rotation;
    Vector ZeroPosition;
    Quaternion ZeroRotation;
    float FocalLength = 0.0f;
    float FocusDistance = 0.0f;
    float FStop = 0.0f;
    float FieldOfView = 0.0f; // horizontal, degrees
    float SensorWidth = 0.0f;
    float SensorHeight = 0.0f;
    float ShutterAngle = 0.0f;
    int32_t ISO = 0;
    float NDFilterStrength = 0.0f;
};

static_assert(sizeof(AnimationState) == 92);
static_assert(offsetof(AnimationState, Position) == 0);
static_assert(offsetof(AnimationState, Rotation) == 12);
static_assert(offsetof(AnimationState, ZeroPosition) == 28);
static_assert(offsetof(AnimationState, ZeroRotation) == 40);
static_assert(offsetof(AnimationState, FocalLength) == 56);
static_assert(offsetof(AnimationState, FocusDistance) == 60);
static_assert(offsetof(AnimationState, FStop) == 64);
static_assert(offsetof(AnimationState, FieldOfView) == 68);
static_assert(offsetof(AnimationState, SensorWidth) == 72);
static_assert(offsetof(AnimationState, SensorHeight) == 76);
static_assert(offsetof(AnimationState, ShutterAngle) == 80);
static_assert(offsetof(AnimationState, ISO) == 84);
static_assert(offsetof(AnimationState, NDFilterStrength) == 88);

}
