#pragma once

#include <cstdint>

#include "Tessaly/TrackerSettings.h"
#include "core/TrackerPose.h"

namespace Tessaly
{

// The name a mode goes by in the log ("Starting Tracker Mode : Vicon"); null for no mode.
const char* TrackerTypeName(TrackerType mode);

// How far a tracker's link has come.
enum class ConnectionState : uint8_t
{
    None = 0,         // no link exists
    NotConnected = 1, // the link exists but delivers nothing
    Connected = 2,
};

// The core's one active source of camera poses. Pose holds the last sample the tracker
// accepted; the tracker hands each new one to camera state tracking.
class Tracker
{
public:
    virtual ConnectionState GetConnectionState() const = 0;
    virtual TrackerType GetTrackerType() const = 0;
    // Members with a link stop it and join their threads here.
    virtual ~Tracker() = default;
    // Once per engine frame: moves queued samples into Pose.
    virtual void Update() = 0;

    TrackerPose Pose;
};

}
