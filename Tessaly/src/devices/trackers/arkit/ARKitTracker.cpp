/*
 * Reports the companion app's latest pose on each update while a tablet is connected, using a link
 * that belongs to the core.
 */
#include "devices/trackers/arkit/ARKitTracker.h"

#include "core/Log.h"
#include "core/Main.h"
#include "devices/companion/CompanionAppController.h"

namespace Tessaly::ARKit
{

ARKitTracker::ARKitTracker(Main& core, bool& started) : Core(core)
{
    // The controller is started only when the link's state is 0; any other state counts as
    // started.
    started = core.GetCompanionAppConnectionState() != 0 || core.StartCompanionAppController();
    TESSALY_LOG_AS("ARKitTracker", Level::Info, "ARKit Tracker Started");
}

// The link's own state: no server, a server without a tablet, or a tablet.
ConnectionState ARKitTracker::GetConnectionState() const
{
    return static_cast<ConnectionState>(Core.GetCompanionAppConnectionState());
}

void ARKitTracker::Update()
{
    if (GetConnectionState() != ConnectionState::Connected)
        return;
    const CompanionPose& pose = Core.GetCompanionAppController()->Pose;
    Report({pose.Position, pose.Rotation, pose.Timestamp, {}});
}

}
