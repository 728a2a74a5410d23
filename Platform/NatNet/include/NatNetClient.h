#pragma once

#include <cstdint>
#include <memory>

// Stand-in of the motion-capture client SDK: the calls the OptiTrack tracker makes. Frames come
// over UDP from a server on this machine (NatNetTestServer.h plays one); they are delivered on
// the client's own thread.

#if defined(NATNET_STAND_IN_BUILD)
#define NATNET_API __attribute__((visibility("default")))
#else
#define NATNET_API
#endif

enum ErrorCode : int32_t
{
    ErrorCode_OK = 0,
    ErrorCode_InvalidArguments = 1,
    ErrorCode_NoServer = 2, // nothing answered at the server's command port
    ErrorCode_Network = 3,  // a socket could not be set up
};

enum ConnectionType : uint8_t
{
    ConnectionType_Multicast = 0,
    ConnectionType_Unicast = 1,
};

struct sNatNetClientConnectParams
{
    ConnectionType connectionType = ConnectionType_Multicast;
    uint16_t serverCommandPort = 0;
    uint16_t serverDataPort = 0;
    const char* serverAddress = nullptr;
    const char* localAddress = nullptr;
    const char* multicastAddress = nullptr;
};

constexpr int32_t RigidBodyTracked = 0x01; // bit of sRigidBodyData::params

struct sRigidBodyData
{
    int32_t ID = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float qx = 0.0f, qy = 0.0f, qz = 0.0f, qw = 1.0f;
    int16_t params = 0;
};

constexpr int32_t MaxRigidBodies = 256;

struct sFrameOfMocapData
{
    double fTimestamp = 0.0; // seconds
    int32_t nRigidBodies = 0;
    sRigidBodyData RigidBodies[MaxRigidBodies];
};

using NatNetFrameReceivedCallback = void (*)(sFrameOfMocapData* frame, void* userData);

class NATNET_API NatNetClient
{
public:
    NatNetClient();
    ~NatNetClient();
    NatNetClient(const NatNetClient&) = delete;
    NatNetClient& operator=(const NatNetClient&) = delete;

    // Multicast receives at the data port of the multicast address (joining the group when it is
    // one); unicast at a free port of the local address. Either way the server must answer at its
    // command port before frames flow.
    ErrorCode Connect(const sNatNetClientConnectParams& params);
    // Stops the frames and joins the client's thread; fine when not connected.
    ErrorCode Disconnect();
    ErrorCode SetFrameReceivedCallback(NatNetFrameReceivedCallback callback, void* userData);

private:
    struct Link;
    std::unique_ptr<Link> State;
};
