/*
 * Receives motion-capture frames over NatNet and turns one configured rigid body into samples for
 * the tracker's queue. Startup stores the settings, registers the callback and connects; from then
 * on the client's thread enters through the static callback, counts the frame, looks for the body,
 * maps its axes and queues the result. The frame counter is what tells the tracker that the link
 * is alive.
 */
#include "devices/trackers/optitrack/NatNetManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <NatNetClient.h>

#include "core/Log.h"
#include "core/VectorMaths.h"
#include "devices/trackers/QueuedPoseTracker.h"

namespace Tessaly::Optitrack
{

namespace
{

// Bodies the server reports far out of any volume carry no usable pose.
constexpr float LowestUsableX = -5e17f;

std::string RawPositionLine(const sRigidBodyData& body)
{
    char line[160];
    std::snprintf(line, sizeof line, "Received raw Optitrack data: X:%f Y:%f Z:%f", body.x, body.y, body.z);
    return line;
}

}

MappedPose ToEngineAxes(const sRigidBodyData& body, uint8_t coordinateSystem)
{
    switch (coordinateSystem)
    {
    case 0: // Z up
        // A body at (1, 2, 3) comes out at (-1, 3, -2); the quaternion is given w first, and its
        // other parts swap places as the axes do.
        return {{-body.x, body.z, -body.y}, Quaternion(-body.qw, -body.qx, body.qz, -body.qy)};
    case 1: // Y up
        // The same body comes out at (-1, 2, 3): only x is mirrored.
        return {{-body.x, body.y, body.z}, Quaternion(-body.qw, -body.qx, body.qy, body.qz)};
    default:
        return {{}, Quaternion(0.0f, 0.0f, 0.0f, 0.0f)};
    }
}

std::optional<TrackerPose> RigidBodySample(const sFrameOfMocapData& frame, int32_t rigidBodyId,
                                           uint8_t coordinateSystem)
{
    // The second bound limits the walk to MaxRigidBodies even if the frame's count is larger.
    for (int32_t i = 0; i < frame.nRigidBodies && i < MaxRigidBodies; ++i)
    {
        const sRigidBodyData& body = frame.RigidBodies[i];
        // A NaN x passes this comparison, as it is not less than anything; the finite check below
        // deals with it.
        if (!(body.params & RigidBodyTracked) || body.ID != rigidBodyId || body.x < LowestUsableX)
            continue;
        TESSALY_LOG_AS("NatNetDataCallback", Level::VeryVerbose, RawPositionLine(body));
        MappedPose mapped = ToEngineAxes(body, coordinateSystem);
        // The sample is still delivered, at the origin, with its rotation and time kept.
        if (!IsFinite(mapped.Position))
            mapped.Position = Vector();
        return TrackerPose{mapped.Position, QuaternionToRotator(mapped.Rotation), frame.fTimestamp, {}};
    }
    return std::nullopt;
}

NatNetManager::NatNetManager(QueuedPoseTracker& samples)
    : Samples(samples), Client(std::make_unique<NatNetClient>())
{
    TESSALY_LOG(Level::Info, "NatNet Manager Started");
}

NatNetManager::~NatNetManager()
{
    // Joins the client's thread before the queue it fills goes.
    Client->Disconnect();
}

bool NatNetManager::Startup(const OptitrackTrackingSettings& settings)
{
    TESSALY_LOG(Level::Verbose,
                std::string("Optitrack ConnectionType=") + std::to_string(settings.ConnectionType) +
                    " CoordinateSystem=" + std::to_string(settings.CoordinateSystem) +
                    " RigidBodyId=" + std::to_string(settings.RigidBodyId) + " ClientIP=" + settings.ClientIP.c_str() +
                    " ServerIP=" + settings.ServerIP.c_str() + " MulticastIP=" + settings.MulticastIP.c_str() +
                    " ServerCommandPort=" + std::to_string(settings.ServerCommandPort) +
                    " ServerDataPort=" + std::to_string(settings.ServerDataPort));
    // Disconnecting first keeps the client's thread from reading Settings while it is replaced,
    // and lets Startup be called again for a new connection.
    Client->Disconnect();
    Settings = settings;
    CoordinateSystemWarned = false;
    FrameCount = 0;
    // Set before Connect, so that no early frame goes uncounted; the client keeps a bare pointer
    // to this object, hence the disconnect in the destructor.
    Client->SetFrameReceivedCallback(&NatNetManager::NatNetDataCallback, this);

    sNatNetClientConnectParams params;
    params.connectionType = static_cast<ConnectionType>(Settings.ConnectionType);
    params.serverCommandPort = Settings.ServerCommandPort;
    params.serverDataPort = Settings.ServerDataPort;
    params.serverAddress = Settings.ServerIP.c_str();
    params.localAddress = Settings.ClientIP.c_str();
    params.multicastAddress = Settings.MulticastIP.c_str();
    const ErrorCode result = Client->Connect(params);
    if (result != ErrorCode_OK)
    {
        TESSALY_LOG(Level::Warning, "Failed to connect to Optitrack server. Error code: " + std::to_string(result));
        return false;
    }
    return true;
}

void NatNetManager::NatNetDataCallback(sFrameOfMocapData* frame, void* manager)
{
    if (frame && manager)
        static_cast<NatNetManager*>(manager)->Receive(*frame);
}

void NatNetManager::Receive(const sFrameOfMocapData& frame)
{
    // An unknown axis convention leaves the pose at zero; saying so once per connection is enough.
    if (Settings.CoordinateSystem > 1 && !CoordinateSystemWarned.exchange(true))
        TESSALY_LOG_AS("NatNetDataCallback", Level::Warning, "Unsupported coordinate system.");
    // Counted before its sample is queued: the frame update that takes the sample finds the link
    // connected, so the camera does not take the next sample for the start of a new movement.
    FrameCount.fetch_add(1);
    // A frame without the tracked body queues nothing, though it has been counted.
    if (const std::optional<TrackerPose> sample = RigidBodySample(frame, Settings.RigidBodyId, Settings.CoordinateSystem))
        Samples.Enqueue(*sample);
}

}
