/*
 * Turns a tracker mode into its name and records reported samples for the camera.
 */
#include "devices/trackers/Tracker.h"

#include <array>

namespace Tessaly
{

const char* TrackerTypeName(TrackerType mode)
{
    static constexpr std::array<const char*, 7> names{"None",     "ARKit", "Vive",  "Optitrack",
                                                      "LiveLink", "Vicon", "Custom"};
    // An index past the table, 7 or more, gives null.
    const auto index = static_cast<size_t>(mode);
    return index < names.size() ? names[index] : nullptr;
}

void Tracker::Report(const TrackerPose& sample)
{
    Pose = sample;
    PoseReported = true;
    Reported.push_back(sample);
}

}
