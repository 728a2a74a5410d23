#pragma once

#include <cmath>

#include "Tessaly/Maths.h"
#include "Tessaly/Timecode.h"

namespace Tessaly
{

// One pose sample of a tracker, as camera state tracking takes it.
struct TrackerPose
{
    Vector Position;   // tracker units
    Rotator Rotation;  // degrees
    double Time = 0.0; // seconds
    ::Tessaly::Timecode Timecode{};
};

// A single non-finite component would stay in the camera's accumulated offsets for good.
inline bool IsFinite(const Vector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsFinite(const Rotator& r)
{
    return std::isfinite(r.Yaw) && std::isfinite(r.Pitch) && std::isfinite(r.Roll);
}

inline bool IsFinite(const TrackerPose& pose)
{
    return IsFinite(pose.Position) && IsFinite(pose.Rotation);
}

}
