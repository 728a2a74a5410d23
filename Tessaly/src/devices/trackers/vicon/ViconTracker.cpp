/*
 * Ties a Vicon connection to the tracker's life: the constructor starts it and reports success
 * through started, the destructor stops it.
 */
#include "devices/trackers/vicon/ViconTracker.h"

#include "core/Log.h"

namespace Tessaly::Vicon
{

ViconTracker::ViconTracker(const ViconTrackingSettings& settings, bool& started) : Manager(*this)
{
    started = Manager.Startup(settings);
    if (started)
    {
        TESSALY_LOG(Level::Info, "Successfully created Vicon tracker.");
        return;
    }
    TESSALY_LOG(Level::Error, "Failed to Create Vicon tracker.");
    // Startup may fail with the client already connected; this closes that connection.
    Manager.Shutdown();
}

ViconTracker::~ViconTracker()
{
    TESSALY_LOG(Level::Info, "Vicon Tracker Shutting Down");
    Manager.Shutdown();
}

ConnectionState ViconTracker::GetConnectionState() const
{
    return Manager.IsConnected() ? ConnectionState::Connected : ConnectionState::None;
}

}
