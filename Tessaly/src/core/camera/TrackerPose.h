#pragma once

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

}
