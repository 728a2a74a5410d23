#pragma once

#include "devices/trackers/QueuedPoseTracker.h"
#include "devices/trackers/vicon/ViconNetManager.h"

namespace Tessaly::Vicon
{

// Follows one subject of a motion-capture server: connected exactly while the client is.
class ViconTracker final : public QueuedPoseTracker
{
public:
    ViconTracker(const ViconTrackingSettings& settings, bool& started);
    ~ViconTracker() override;

    ConnectionState GetConnectionState() const override;
    TrackerType GetTrackerType() const override { return TrackerType::Vicon; }

private:
    ViconNetManager Manager;
};

}
