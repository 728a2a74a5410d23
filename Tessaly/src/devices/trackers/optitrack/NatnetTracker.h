#pragma once

#include "devices/trackers/QueuedPoseTracker.h"
#include "devices/trackers/optitrack/NatNetManager.h"

namespace Tessaly::Optitrack
{

// Follows one rigid body of a motion-capture server. Not connected until the first frame
// arrives, connected from then on.
class NatnetTracker final : public QueuedPoseTracker
{
public:
    NatnetTracker(const OptitrackTrackingSettings& settings, bool& started);

    ConnectionState GetConnectionState() const override;
    TrackerType GetTrackerType() const override { return TrackerType::Optitrack; }

private:
    NatNetManager Manager;
};

}
