#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Tessaly/GlobalSectionRecords.h"
#include "core/settings/CompanionLinkAccess.h"
#include "devices/companion/CompanionLinkHost.h"
#include "devices/companion/CompanionPeer.h"

namespace Tessaly
{

// Values a test may change; the link itself always runs with the defaults.
struct CompanionLinkOptions
{
    uint16_t DiscoveryPort = 8880;
    std::chrono::milliseconds Timeout{10000};
};

enum class CompanionClientRole : uint8_t
{
    VCamOperator = 0,
    NDIViewer = 1,
    FocusPuller = 2,
};

// The companion app's transport: the server peer the tablet connects to, a second peer that
// answers discovery pings with the server's name, port and client counts, and the table of
// clients that announced their role. Driven on the game thread.
class CompanionAppNetworkManager
{
public:
    static constexpr uint8_t ProtocolValue = 10;
    static constexpr uint32_t MaxConnections = 10;
    static constexpr uint8_t RolePackageType = 30;

    explicit CompanionAppNetworkManager(CompanionLinkHost& host, CompanionLinkOptions options = {});
    ~CompanionAppNetworkManager();
    CompanionAppNetworkManager(const CompanionAppNetworkManager&) = delete;
    CompanionAppNetworkManager& operator=(const CompanionAppNetworkManager&) = delete;

    bool Startup(const CompanionAppSettings& settings, const CompanionLinkAccess& access);
    void Shutdown();
    // Handles at most one message; true when one was taken. A user package of a known client is
    // handed out whole (frame byte first) and stays valid until the next Update or Shutdown.
    bool Update(const uint8_t*& data, uint8_t& type, uint32_t& length);
    // Frames and broadcasts one package to every connected client.
    bool SendData(uint8_t type, const uint8_t* payload, uint32_t length, PacketPriority priority,
                  PacketReliability reliability);
    void RefreshDiscoveryResponse();

    // 0 no server peer, 1 running without a connection, 2 at least one connection.
    uint8_t GetLinkState() const;
    bool HasServerPeer() const { return ServerPeer != nullptr; }
    const std::vector<uint8_t>& GetDiscoveryResponse() const { return DiscoveryResponse; }
    uint8_t GetRoleCount(uint8_t role) const;
    uint16_t GetServerPort() const { return ServerPeer ? ServerPeer->BoundPort() : 0; }
    uint16_t GetDiscoveryPort() const { return DiscoveryPeer ? DiscoveryPeer->BoundPort() : 0; }

private:
    void HandleConnected(const PeerPacket& packet);
    void HandleDisconnected(const PeerPacket& packet);
    void HandleRole(const PeerPacket& packet);
    void HandleUserPackage(std::unique_ptr<PeerPacket>& packet, const uint8_t*& data, uint8_t& type,
                           uint32_t& length);
    void CountDown(uint8_t role);

    CompanionLinkHost& Host;
    const CompanionLinkOptions Options;
    int32_t StreamMode = 0;
    std::unique_ptr<CompanionPeer> ServerPeer;
    std::unique_ptr<CompanionPeer> DiscoveryPeer;
    std::vector<uint8_t> DiscoveryResponse;
    std::unique_ptr<PeerPacket> HeldPacket;
    std::map<uint64_t, uint8_t> Clients;
    std::map<uint8_t, uint8_t> RoleCounts;
};

}
