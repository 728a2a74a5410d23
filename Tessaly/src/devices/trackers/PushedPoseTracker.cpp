/*
 * Takes poses pushed from outside and reports them at once, mending each sample from the last
 * accepted pose.
 */
#include "devices/trackers/PushedPoseTracker.h"

#include <cmath>

#include "core/Log.h"
#include "core/VectorMaths.h"

namespace Tessaly
{

void PushedPoseTracker::Push(const Vector& position, const Rotator& rotation, double seconds,
                             const ::Tessaly::Timecode& timecode)
{
    // Starts from the last accepted pose, so a field refused below keeps its earlier value.
    TrackerPose sample = Pose;
    if (IsFinite(position))
        sample.Position = position;
    if (IsFinite(rotation))
        sample.Rotation = rotation;
    if (std::isfinite(seconds))
        sample.Time = seconds;
    sample.Timecode = timecode;
    Report(sample);
}

namespace CustomTracking
{

CustomTracker::CustomTracker()
{
    TESSALY_LOG(Level::Info, "Custom Tracker Created");
}

}

}
