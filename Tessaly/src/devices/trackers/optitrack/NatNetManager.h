#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "Tessaly/TrackerSettings.h"
#include "core/camera/TrackerPose.h"

class NatNetClient;
struct sFrameOfMocapData;
struct sRigidBodyData;

namespace Tessaly
{

class QueuedPoseTracker;

namespace Optitrack
{

struct MappedPose
{
    Vector Position;
    Quaternion Rotation;
};

// A body's pose turned from the server's axes (0 Z up, 1 Y up) into the engine's; any other
// convention gives all zeros.
MappedPose ToEngineAxes(const sRigidBodyData& body, uint8_t coordinateSystem);

// The rigid body's pose in a frame, in the engine's axes and the server's unit; none when the
// body is not in the frame or not tracked.
std::optional<TrackerPose> RigidBodySample(const sFrameOfMocapData& frame, int32_t rigidBodyId,
                                           uint8_t coordinateSystem);

// The client connection to the motion-capture server. The client's thread turns each frame
// into a sample of the configured rigid body and queues it on the tracker.
class NatNetManager
{
public:
    explicit NatNetManager(QueuedPoseTracker& samples);
    ~NatNetManager();
    NatNetManager(const NatNetManager&) = delete;
    NatNetManager& operator=(const NatNetManager&) = delete;

    bool Startup(const OptitrackTrackingSettings& settings);
    // Any frame since the last Startup, with the body or without.
    bool HasReceivedFrame() const { return FrameCount.load() != 0; }

private:
    static void NatNetDataCallback(sFrameOfMocapData* frame, void* manager);
    void Receive(const sFrameOfMocapData& frame);

    QueuedPoseTracker& Samples;
    // Written only while the client is disconnected; read by the client's thread.
    OptitrackTrackingSettings Settings;
    std::unique_ptr<NatNetClient> Client;
    std::atomic<uint32_t> FrameCount{0};
    std::atomic<bool> CoordinateSystemWarned{false};
};

}

}
