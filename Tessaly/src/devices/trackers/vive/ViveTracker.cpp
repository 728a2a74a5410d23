/*
 * Ties the link to the tracker's lifetime: a failed start is cleaned up at once, and the
 * destructor takes down a running one.
 */
#include "devices/trackers/vive/ViveTracker.h"

#include "core/Log.h"

namespace Tessaly::Vive
{

ViveTracker::ViveTracker(const std::filesystem::path& serviceFolder, bool& started) : Manager(*this, serviceFolder)
{
    TESSALY_LOG(Level::Info, "Vive Tracker Created");
    started = Manager.Startup();
    if (!started)
        Manager.Shutdown();
}

ViveTracker::~ViveTracker()
{
    TESSALY_LOG(Level::Info, "Vive Tracker Shutting Down");
    Manager.Shutdown();
}

}
