#include "devices/trackers/PushedPoseTracker.h"

#include <cmath>

#include "core/Log.h"

namespace Tessaly
{

void PushedPoseTracker::Push(const Vector& position, const Rotator& rotation, double seconds)
{
    if (IsFinite(position))
        Pose.Position = position;
    if (IsFinite(rotation))
        Pose.Rotation = rotation;
    if (std::isfinite(seconds))
        Pose.Time = seconds;
}

namespace CustomTracking
{

CustomTracker::CustomTracker()
{
    TESSALY_LOG(Level::Info, "Custom Tracker Created");
}

}

}
