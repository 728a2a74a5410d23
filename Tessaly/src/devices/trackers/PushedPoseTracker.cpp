#include "devices/trackers/PushedPoseTracker.h"

#include <cmath>

#include "core/Log.h"

namespace Tessaly
{

void PushedPoseTracker::Push(const Vector& position, const Rotator& rotation, double seconds)
{
    // One non-finite value would stay in the camera's accumulated offsets for good.
    if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z))
        Pose.Position = position;
    if (std::isfinite(rotation.Yaw) && std::isfinite(rotation.Pitch) && std::isfinite(rotation.Roll))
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
