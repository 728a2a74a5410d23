#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devices/companion/CompanionPeer.h"
#include "devices/companion/raknet/RakNetConnection.h"

namespace Tessaly::RakNet
{

// A RakNet peer that listens: one UDP socket worked by one thread, which answers offline pings,
// runs the connection handshake and the reliability layer of every connection, and queues what
// the remote systems send. The game thread sends and takes messages; one lock guards both sides.
class RakNetPeer final : public CompanionPeer
{
public:
    RakNetPeer();
    ~RakNetPeer() override;

    StartupResult Startup(uint32_t maxConnections, const SocketDescriptor& socket) override;
    void SetMaximumIncomingConnections(uint32_t count) override;
    void SetIncomingPassword(const std::string& password) override;
    void SetTimeoutTime(std::chrono::milliseconds timeout) override;
    void SetOfflinePingResponse(const uint8_t* data, uint32_t length) override;
    uint16_t NumberOfConnections() const override;
    uint16_t BoundPort() const override;
    bool Send(const uint8_t* data, uint32_t length, PacketPriority priority, PacketReliability reliability,
              uint8_t orderingChannel) override;
    std::unique_ptr<PeerPacket> Receive() override;
    void Shutdown(std::chrono::milliseconds blockDuration) override;

private:
    using Clock = RakNetConnection::Clock;

    enum class Stage : uint8_t
    {
        Opened,    // open-connection reply sent; holds no connection slot
        Requested, // connection request and password accepted, waiting for the new-incoming-connection message
        Connected,
        Closing,   // told to go; dropped once it has heard it
    };

    struct Remote
    {
        Remote(const sockaddr_in& address, uint64_t guid, uint16_t mtu, Clock::time_point now)
            : Address(address), Guid(guid), Link(mtu, now), LastPing(now), OpenedAt(now)
        {
        }
        sockaddr_in Address;
        uint64_t Guid;
        Stage State = Stage::Opened;
        RakNetConnection Link;
        Clock::time_point LastPing;
        const Clock::time_point OpenedAt;
        Clock::time_point ClosingSince;
    };

    void Run();
    void HandleDatagram(std::span<const uint8_t> bytes, const sockaddr_in& from, Clock::time_point now);
    void HandleOfflineMessage(std::span<const uint8_t> bytes, const sockaddr_in& from);
    void HandleOpenConnectionRequest2(std::span<const uint8_t> bytes, const sockaddr_in& from);
    void HandleMessage(Remote& remote, std::vector<uint8_t>&& message, Clock::time_point now);
    void AcceptConnectionRequest(Remote& remote, std::span<const uint8_t> message);
    void Refuse(Remote& remote, uint8_t reason);
    void MakeRoomForHalfOpen(const sockaddr_in& from);
    void Service(Clock::time_point now);
    void Queue(uint8_t id, const Remote& remote, std::vector<uint8_t> data = {});
    void SendRaw(std::span<const uint8_t> bytes, const sockaddr_in& to) const;
    void SendOfflineReply(uint8_t id, const sockaddr_in& to);
    void FlushRemote(Remote& remote, Clock::time_point now);
    // Connection slots count only the systems past the password.
    bool AcceptsIncoming() const;
    uint64_t NowMs() const;
    void Wake() const;
    void CloseSocket();

    const uint64_t Guid;
    const Clock::time_point Epoch;
    int Socket = -1;
    int WakeEvent = -1;
    sockaddr_in LocalAddress{};
    std::thread Thread;
    std::atomic<bool> Stopping{false};

    mutable std::mutex Lock;
    uint32_t MaximumConnections = 0;
    uint32_t MaximumIncoming = 0;
    std::string Password;
    std::chrono::milliseconds Timeout{10000};
    std::vector<uint8_t> PingResponse;
    std::map<uint64_t, std::unique_ptr<Remote>> Remotes; // by address and port
    std::deque<std::unique_ptr<PeerPacket>> Packets;
};

}
