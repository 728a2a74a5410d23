#include "devices/trackers/optitrack/NatnetTracker.h"

#include "core/Log.h"

namespace Tessaly::Optitrack
{

// A repeated frame time moves the position only: the rotation follows new frames.
NatnetTracker::NatnetTracker(const OptitrackTrackingSettings& settings, bool& started)
    : QueuedPoseTracker(RepeatedTimeSample::TakesPositionOnly), Manager(*this)
{
    TESSALY_LOG(Level::Info, "NatNet Tracker Created");
    started = Manager.Startup(settings);
}

ConnectionState NatnetTracker::GetConnectionState() const
{
    return Manager.HasReceivedFrame() ? ConnectionState::Connected : ConnectionState::NotConnected;
}

}
