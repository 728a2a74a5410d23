#pragma once

#include "devices/trackers/Tracker.h"

namespace Tessaly
{

class Main;

namespace ARKit
{

// The tablet's own pose, as the companion app's pose packages bring it. Connected while a
// tablet is; every update then reports the last pose the app sent, and the package handler
// updates it once more for each pose that arrives. It owns nothing of the link.
class ARKitTracker final : public Tracker
{
public:
    // Starts the companion-app link when it is not running; started tells whether it runs.
    ARKitTracker(Main& core, bool& started);

    ConnectionState GetConnectionState() const override;
    TrackerType GetTrackerType() const override { return TrackerType::ARKit; }
    void Update() override;

private:
    Main& Core;
};

}

}
