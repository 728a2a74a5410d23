#pragma once

#include <filesystem>

#include "devices/trackers/QueuedPoseTracker.h"
#include "devices/trackers/vive/ViveTrackerNetworkManager.h"

namespace Tessaly::Vive
{

// Follows the active one of the trackers the tracker service streams.
class ViveTracker final : public QueuedPoseTracker
{
public:
    // The service program is looked for in the given folder, the core's own.
    ViveTracker(const std::filesystem::path& serviceFolder, bool& started);
    ~ViveTracker() override;

    ConnectionState GetConnectionState() const override { return Manager.Trackers().GetLinkState(); }
    TrackerType GetTrackerType() const override { return TrackerType::Vive; }

    ViveTrackerNetworkManager& Link() { return Manager; }

private:
    ViveTrackerNetworkManager Manager;
};

}
