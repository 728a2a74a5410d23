#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <thread>

#include "devices/trackers/ChildProcess.h"
#include "devices/trackers/vive/ViveServiceConnection.h"
#include "devices/trackers/vive/ViveTrackerList.h"

namespace Tessaly
{

class QueuedPoseTracker;

namespace Vive
{

// The link to the tracker service: starts the service program from the core's folder unless
// one already listens, connects to it, and runs the receive thread that reads its packets into
// the tracker list and queues the active tracker's samples on the tracker.
class ViveTrackerNetworkManager
{
public:
    static constexpr const char* ServiceProgram = "posehub";
    static constexpr int32_t FrameRateNumerator = 120;
    static constexpr int32_t FrameRateDenominator = 1;

    ViveTrackerNetworkManager(QueuedPoseTracker& samples, std::filesystem::path serviceFolder);
    ~ViveTrackerNetworkManager();
    ViveTrackerNetworkManager(const ViveTrackerNetworkManager&) = delete;
    ViveTrackerNetworkManager& operator=(const ViveTrackerNetworkManager&) = delete;

    bool Startup();
    // Safe to call again: what is already closed is left alone.
    void Shutdown();

    ViveTrackerList& Trackers() { return List; }
    const ViveTrackerList& Trackers() const { return List; }
    // The service program this manager started, while it runs; 0 otherwise.
    pid_t ServiceProcessId() const { return Service.Id(); }

private:
    // Connects to a service that has just been started, for as long as it runs and is still
    // getting ready to listen.
    bool ConnectToStartedService();
    void AsyncUpdateTrackerData();

    QueuedPoseTracker& Samples;
    const std::filesystem::path ServiceFolder;
    ChildProcess Service;
    ViveServiceConnection Connection;
    ViveTrackerList List;
    std::thread ReceiveThread;
    std::atomic<bool> Stopping{false};
};

}

}
