#pragma once

#include <cstdint>
#include <vector>

#include "Tessaly/TrackerSettings.h"
#include "core/camera/TrackerPose.h"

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
// accepted. A member only produces samples: whatever it reports, Main hands to camera state
// tracking in order, so every tracker reaches the camera by the same path. Game thread only.
class Tracker
{
public:
    virtual ConnectionState GetConnectionState() const = 0;
    virtual TrackerType GetTrackerType() const = 0;
    // Members with a link stop it and join their threads here.
    virtual ~Tracker() = default;
    // Once per engine frame: moves queued samples into Pose and reports them.
    virtual void Update() = 0;

    // The samples reported since the last clear, oldest first.
    const std::vector<TrackerPose>& ReportedSamples() const { return Reported; }
    void ClearReportedSamples() { Reported.clear(); }

    TrackerPose Pose;
    // False while Pose is still the zero pose the tracker starts with.
    bool HasReportedPose() const { return PoseReported; }

protected:
    // Stores the sample as Pose and reports it for the camera.
    void Report(const TrackerPose& sample);

private:
    std::vector<TrackerPose> Reported;
    bool PoseReported = false;
};

}
