#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <ViconDataStreamClient.h>

#include "Tessaly/TrackerSettings.h"
#include "core/camera/TrackerPose.h"

namespace Tessaly
{

class QueuedPoseTracker;

namespace Vicon
{

struct MappedPose
{
    Vector Position; // centimetres
    Quaternion Rotation;
};

// A segment pose as the client reports it (millimetres, the client's axes) in the engine's unit
// and axes for the server's up axis: 0 Z, 1 Y, 2 and above X.
MappedPose ToEngineAxes(const double (&translation)[3], const double (&rotation)[4], uint8_t coordinateSystem);

// The name the client's result code goes by; empty past the known ones.
const char* ResultName(ViconDataStreamSDK::CPP::Result::Enum result);

// The client connection to the motion-capture server, and the update thread that waits for each
// frame and queues the configured subject's pose on the tracker.
class ViconNetManager
{
public:
    explicit ViconNetManager(QueuedPoseTracker& samples);
    ~ViconNetManager();
    ViconNetManager(const ViconNetManager&) = delete;
    ViconNetManager& operator=(const ViconNetManager&) = delete;

    bool Startup(const ViconTrackingSettings& settings);
    void Shutdown();
    bool IsConnected() const { return Client.IsConnected().Connected; }

private:
    void AsyncUpdateTrackerData();
    bool StopRequested();
    // The last segment of the last subject of the configured name, when there is one.
    std::optional<TrackerPose> ReadSubjectPose() const;
    // After a failed frame: says so (not every time) and waits longer the longer it fails.
    void BackOff(ViconDataStreamSDK::CPP::Result::Enum result, int failures);

    QueuedPoseTracker& Samples;
    // Written only while no update thread runs.
    ViconTrackingSettings Settings;
    std::chrono::steady_clock::time_point StartTime;
    ViconDataStreamSDK::CPP::Client Client;
    std::thread UpdateThread;
    std::mutex StopLock;
    std::condition_variable StopSignal;
    bool Stopping = false; // guarded by StopLock
    std::chrono::steady_clock::time_point LastFailureLine; // update thread only
};

}

}
