#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tessaly
{

// Message identifiers a peer hands out, as the first byte of a packet.
namespace PeerMessage
{
constexpr uint8_t ConnectionRequestAccepted = 16;
constexpr uint8_t NewIncomingConnection = 19;
constexpr uint8_t DisconnectionNotification = 21;
constexpr uint8_t ConnectionLost = 22;
constexpr uint8_t RemoteDisconnectionNotification = 31;
constexpr uint8_t RemoteConnectionLost = 32;
constexpr uint8_t FirstUserMessage = 134;
}

enum class PacketPriority : uint8_t
{
    Immediate = 0,
    High = 1,
    Medium = 2,
    Low = 3,
};

enum class PacketReliability : uint8_t
{
    Unreliable = 0,
    UnreliableSequenced = 1,
    Reliable = 2,
    ReliableOrdered = 3,
    ReliableSequenced = 4,
    UnreliableWithAckReceipt = 5,
    ReliableWithAckReceipt = 6,
    ReliableOrderedWithAckReceipt = 7,
};

enum class StartupResult : uint8_t
{
    Started = 0,
    AlreadyStarted,
    InvalidSocketDescriptors,
    InvalidMaxConnections,
    SocketFamilyNotSupported,
    SocketPortAlreadyInUse,
    SocketFailedToBind,
    SocketFailedTestSend,
    PortCannotBeZero,
    FailedToCreateNetworkThread,
    CouldNotGenerateGuid,
    OtherFailure,
};

const char* StartupResultName(StartupResult result);

// The local socket a peer opens: IPv4, an empty address is every local address. Port 0 takes
// a free port.
struct SocketDescriptor
{
    uint16_t Port = 0;
    std::string HostAddress;
};

constexpr uint64_t UnassignedGuid = ~uint64_t{0};

// One message taken from a peer: the message identifier first, then its bytes.
struct PeerPacket
{
    std::vector<uint8_t> Data;
    uint64_t Guid = UnassignedGuid;
    std::string Address; // "a.b.c.d|port"
};

// The peer side of the companion link: a RakNet-speaking UDP endpoint that answers offline
// pings, accepts connections and delivers their messages into a queue that the game thread
// empties. Its own thread works the socket.
class CompanionPeer
{
public:
    virtual ~CompanionPeer() = default;

    virtual StartupResult Startup(uint32_t maxConnections, const SocketDescriptor& socket) = 0;
    virtual void SetMaximumIncomingConnections(uint32_t count) = 0;
    // The remote systems that send a connection request must send this too; empty asks none.
    virtual void SetIncomingPassword(const std::string& password) = 0;
    // How long a remote system may stay silent before its connection is lost.
    virtual void SetTimeoutTime(std::chrono::milliseconds timeout) = 0;
    // The most bytes of its own a ping answer may carry: RakNet clients drop a longer one.
    static constexpr uint32_t MaximumOfflinePingResponse = 399;
    virtual void SetOfflinePingResponse(const uint8_t* data, uint32_t length) = 0;
    virtual uint16_t NumberOfConnections() const = 0;
    // The port the socket is bound to, 0 before Startup.
    virtual uint16_t BoundPort() const = 0;
    // Broadcasts to every connected system; false when nobody took it.
    virtual bool Send(const uint8_t* data, uint32_t length, PacketPriority priority, PacketReliability reliability,
                      uint8_t orderingChannel) = 0;
    // The next waiting message, or null.
    virtual std::unique_ptr<PeerPacket> Receive() = 0;
    // Tells every connected system goodbye, waits up to the block duration for them to hear it,
    // then closes the socket and joins the thread.
    virtual void Shutdown(std::chrono::milliseconds blockDuration) = 0;
};

std::unique_ptr<CompanionPeer> CreateRakNetPeer();

// The texts a RakNet peer shows for a GUID.
std::string GuidText(uint64_t guid);

}
