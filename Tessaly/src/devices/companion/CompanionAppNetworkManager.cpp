/*
 * Runs two network peers: a server that tablets connect to, and a discovery peer whose ping reply
 * advertises the server's port, role counts, mode and name. Update takes one message at a time,
 * handles connections and roles itself and hands out other packages only from clients that have
 * announced a role. Role changes and disconnections update the counts and republish the reply. The
 * packet behind the pointer Update returns is held by the manager until the next Update or
 * Shutdown.
 */
#include "devices/companion/CompanionAppNetworkManager.h"

#include <algorithm>
#include <string>

#include "core/Log.h"

namespace Tessaly
{

namespace
{

// Outgoing package types the transport sends itself.
constexpr uint8_t HudInteractionDisabledPackage = 16;
// These numbers are relative: SendData adds the first user message id to them.
constexpr uint8_t ProtocolVersionPackage = 17;
constexpr uint8_t PlatformIdPackage = 23;
constexpr uint8_t ServerModePackage = 33;

constexpr uint8_t WebRtcStreamMode = 1;
constexpr size_t DiscoveryHeaderSize = 7;
// The name's zero and one spare byte follow the name.
constexpr size_t DiscoveryTrailerSize = 2;
constexpr auto ServerShutdownBlock = std::chrono::milliseconds(1000);
// The room left for the name once the 7 header bytes and 2 trailing bytes are taken from the
// largest reply.
constexpr size_t DiscoveryNameRoom =
    CompanionPeer::MaximumOfflinePingResponse - DiscoveryHeaderSize - DiscoveryTrailerSize;

const char* RoleName(uint8_t role)
{
    switch (role)
    {
    case 0:
        return "VCamOperator";
    case 1:
        return "NDIViewer";
    case 2:
        return "FocusPuller";
    default:
        return "";
    }
}

// An unknown mode gives an empty text rather than null, so it can be appended to a log line
// directly.
const char* ServerModeName(int32_t mode)
{
    switch (mode)
    {
    case 0:
        return "NDI";
    case 1:
        return "WEBRTC";
    case 2:
        return "Legacy";
    default:
        return "";
    }
}

// A longer reply is not answered at all, so the tablet would never see the server: the name is
// cut to what the reply carries, before a character's continuation bytes.
std::string DiscoveryName(const std::string& name)
{
    if (name.size() <= DiscoveryNameRoom)
        return name;
    size_t length = DiscoveryNameRoom;
    // The byte at the cut is the first one dropped. If it continues a character, the cut moves
    // back to that character's first byte, so a two-byte character across the limit is dropped
    // whole.
    while (length > 0 && (static_cast<uint8_t>(name[length]) & 0xC0) == 0x80)
        --length;
    TESSALY_LOG_AS("Startup", Level::Warning,
                   "The server name is " + std::to_string(name.size()) + " bytes long; discovery carries " +
                       std::to_string(DiscoveryNameRoom) + ", so tablets see its first " + std::to_string(length) +
                       ".");
    return name.substr(0, length);
}

// One character per count; more than nine clients of a role still read as a digit.
uint8_t CountDigit(uint8_t count)
{
    return static_cast<uint8_t>('0' + std::min<uint8_t>(count, 9));
}

}

CompanionAppNetworkManager::CompanionAppNetworkManager(CompanionLinkHost& host, CompanionLinkOptions options)
    : Host(host), Options(options)
{
    for (uint8_t role : {0, 2, 1})
        RoleCounts[role] = 0;
}

CompanionAppNetworkManager::~CompanionAppNetworkManager()
{
    Shutdown();
}

bool CompanionAppNetworkManager::Startup(const CompanionAppSettings& settings, const CompanionLinkAccess& access)
{
    TESSALY_LOG_AS("Startup", Level::Verbose,
                   std::string("ARKit") + " Port=" + std::to_string(settings.Port) +
                       " ServerName= " + settings.ServerName.c_str() + " ServerMode= " +
                       ServerModeName(settings.StreamMode));
    // A start that fails further down keeps its peer, so this object needs a Shutdown before it
    // can be started again.
    if (ServerPeer)
    {
        TESSALY_LOG_AS("Startup", Level::Error, "CompanionAppNetworkManager is already exists.");
        return false;
    }
    StreamMode = settings.StreamMode;
    // WebRTC streaming allows a single client; the other modes share the general limit.
    const uint32_t limit = settings.StreamMode == WebRtcStreamMode ? 1 : MaxConnections;
    const SocketDescriptor serverSocket{settings.Port, access.BindAddress.c_str()};
    ServerPeer = CreateRakNetPeer();
    ServerPeer->SetIncomingPassword(access.PairingSecret.c_str());
    ServerPeer->SetTimeoutTime(Options.Timeout);
    const StartupResult started = ServerPeer->Startup(limit, serverSocket);
    if (started != StartupResult::Started)
    {
        TESSALY_LOG_AS("Startup", Level::Warning, std::string("Could not start Server: ") + StartupResultName(started));
        return false;
    }
    ServerPeer->SetMaximumIncomingConnections(limit);

    if (DiscoveryPeer)
    {
        TESSALY_LOG_AS("Startup", Level::Error,
                       "Starting Server with Broadcast Interface still being up. This should never happen.");
        return false;
    }
    const std::string name = DiscoveryName(settings.ServerName.c_str());
    // Asked of the peer after its start, so the reply carries the port really bound.
    const uint16_t port = ServerPeer->BoundPort();
    // Byte 0 is the protocol, 1 and 2 the port, 3 to 5 the role counts, 6 the mode and the name
    // starts at 7. A five-byte name makes 14 bytes, the last two staying zero.
    DiscoveryResponse.assign(DiscoveryHeaderSize + name.size() + DiscoveryTrailerSize, 0);
    DiscoveryResponse[0] = ProtocolValue;
    // High byte first: port 8000 is sent as 31 and 64.
    DiscoveryResponse[1] = static_cast<uint8_t>(port >> 8);
    DiscoveryResponse[2] = static_cast<uint8_t>(port);
    DiscoveryResponse[6] = static_cast<uint8_t>('0' + settings.StreamMode);
    // There is no discovery peer yet, so this only fills in the count digits; the reply is first
    // published below, once the name is in place.
    RefreshDiscoveryResponse();
    std::copy(name.begin(), name.end(), DiscoveryResponse.begin() + DiscoveryHeaderSize);

    DiscoveryPeer = CreateRakNetPeer();
    DiscoveryPeer->SetOfflinePingResponse(DiscoveryResponse.data(), static_cast<uint32_t>(DiscoveryResponse.size()));
    const StartupResult discovery = DiscoveryPeer->Startup(1, {Options.DiscoveryPort, access.BindAddress.c_str()});
    if (discovery != StartupResult::Started)
    {
        TESSALY_LOG_AS("Startup", Level::Error, std::string("Could not start Broadcast: ") + StartupResultName(discovery));
        return false;
    }
    return true;
}

void CompanionAppNetworkManager::Shutdown()
{
    if (ServerPeer)
    {
        // The held packet is released before the peer it came from, which also ends the life of
        // the data pointer last given out.
        HeldPacket.reset();
        ServerPeer->Shutdown(ServerShutdownBlock);
        ServerPeer.reset();
    }
    if (DiscoveryPeer)
    {
        DiscoveryPeer->Shutdown(std::chrono::milliseconds(0));
        DiscoveryPeer.reset();
        // An empty reply turns later refreshes into no-ops until the next start fills it again.
        DiscoveryResponse.clear();
    }
}

// The whole reply is published every time, so peers always see the name's zero and the spare.
void CompanionAppNetworkManager::RefreshDiscoveryResponse()
{
    if (DiscoveryResponse.size() < DiscoveryHeaderSize)
        return;
    // The reply lists the roles in the order 0, 2, 1: operator, focus puller, viewer.
    DiscoveryResponse[3] = CountDigit(RoleCounts[0]);
    DiscoveryResponse[4] = CountDigit(RoleCounts[2]);
    DiscoveryResponse[5] = CountDigit(RoleCounts[1]);
    if (DiscoveryPeer)
        DiscoveryPeer->SetOfflinePingResponse(DiscoveryResponse.data(),
                                              static_cast<uint32_t>(DiscoveryResponse.size()));
}

// 0 means no server, 1 a server without connections and 2 at least one connection. Connections
// count here even before the client has sent its role.
uint8_t CompanionAppNetworkManager::GetLinkState() const
{
    if (!ServerPeer)
        return 0;
    return ServerPeer->NumberOfConnections() > 0 ? 2 : 1;
}

uint8_t CompanionAppNetworkManager::GetRoleCount(uint8_t role) const
{
    const auto found = RoleCounts.find(role);
    return found != RoleCounts.end() ? found->second : 0;
}

bool CompanionAppNetworkManager::Update(const uint8_t*& data, uint8_t& type, uint32_t& length)
{
    // Cleared first, so every path that hands out no package leaves null data and a zero length.
    length = 0;
    data = nullptr;
    if (!ServerPeer)
        return false;
    // Frees the packet handed out by the previous call; callers must be done with its bytes by
    // now.
    HeldPacket.reset();
    std::unique_ptr<PeerPacket> packet = ServerPeer->Receive();
    if (!packet)
        return false;
    const uint8_t id = packet->Data[0];
    switch (id)
    {
    case PeerMessage::ConnectionRequestAccepted:
    case PeerMessage::NewIncomingConnection:
        HandleConnected(*packet);
        break;
    case PeerMessage::DisconnectionNotification:
    case PeerMessage::ConnectionLost:
    case PeerMessage::RemoteDisconnectionNotification:
    case PeerMessage::RemoteConnectionLost:
        HandleDisconnected(*packet);
        break;
    // The role package is picked out before the general user packages because it is what makes a
    // client known; a role is accepted from a client not yet listed.
    case PeerMessage::FirstUserMessage + RolePackageType:
        HandleRole(*packet);
        break;
    default:
        if (id >= PeerMessage::FirstUserMessage)
            HandleUserPackage(packet, data, type, length);
        break;
    }
    // True means a message was taken, even if it was handled here or dropped, so callers must
    // check the data pointer as well.
    return true;
}

// Announces the server's state to the clients. The new one is not listed or counted yet: that
// happens with its role package, and its other packages are dropped until then.
void CompanionAppNetworkManager::HandleConnected(const PeerPacket& packet)
{
    TESSALY_LOG_AS("Update", Level::Info, "New connection. System address: " + packet.Address);
    if (Host.IsHudInteractionDisabled())
        SendData(HudInteractionDisabledPackage, nullptr, 0, PacketPriority::High, PacketReliability::Reliable);
    const uint8_t protocol = ProtocolValue;
    SendData(ProtocolVersionPackage, &protocol, 1, PacketPriority::Immediate, PacketReliability::Reliable);
    const auto mode = static_cast<uint8_t>(Host.GetConfiguredStreamMode());
    SendData(ServerModePackage, &mode, 1, PacketPriority::Immediate, PacketReliability::Reliable);
    const uint8_t platform = Host.GetPlatformId();
    SendData(PlatformIdPackage, &platform, 1, PacketPriority::Immediate, PacketReliability::Reliable);
    Host.OnCompanionClientConnected();
}

void CompanionAppNetworkManager::HandleDisconnected(const PeerPacket& packet)
{
    TESSALY_LOG_AS("Update", Level::Warning, "Connection lost " + GuidText(packet.Guid));
    const auto client = Clients.find(packet.Guid);
    // A client that left before sending a role was never counted, so there is nothing to take
    // back.
    if (client != Clients.end())
    {
        CountDown(client->second);
        Clients.erase(client);
    }
    RefreshDiscoveryResponse();
}

void CompanionAppNetworkManager::HandleRole(const PeerPacket& packet)
{
    // Byte 0 is the message id and byte 1 the role, so a shorter package has no role to read.
    if (packet.Data.size() < 2)
    {
        TESSALY_LOG_AS("Update", Level::Warning, "Role package without a role from " + GuidText(packet.Guid));
        return;
    }
    const uint8_t role = packet.Data[1];
    const auto known = Clients.find(packet.Guid);
    // A client may send its role again. Its old role is given back first, so a change from 0 to 2
    // lowers one count and raises the other instead of counting the client twice.
    if (known != Clients.end())
        CountDown(known->second);
    TESSALY_LOG_AS("Update", Level::Info, std::string("Received new connection with mode ") + RoleName(role));
    Clients[packet.Guid] = role;
    uint8_t& count = RoleCounts[role];
    // The count stops at 255 rather than wrapping to 0.
    if (count < UINT8_MAX)
        ++count;
    RefreshDiscoveryResponse();
}

void CompanionAppNetworkManager::CountDown(uint8_t role)
{
    uint8_t& count = RoleCounts[role];
    // Stops at 0, where a further decrement would wrap to 255 and show in the reply as 9.
    if (count > 0)
        --count;
}

// Takes the packet by reference so that an accepted one can be moved into HeldPacket. A rejected
// one stays with Update, which frees it on return, and the data pointer stays null.
void CompanionAppNetworkManager::HandleUserPackage(std::unique_ptr<PeerPacket>& packet, const uint8_t*& data,
                                                   uint8_t& type, uint32_t& length)
{
    if (Clients.count(UnassignedGuid))
    {
        TESSALY_LOG_AS("Update", Level::Error,
                       "Received Packet but ClientGUID is RakNet::UNASSIGNED_RAKNET_GUID which should only happen if "
                       "we don't have a connection. Packet GUID was: " +
                           GuidText(packet->Guid));
        return;
    }
    if (!Clients.count(packet->Guid))
    {
        std::string expected;
        for (const auto& [guid, role] : Clients)
            expected += (expected.empty() ? "" : ", ") + GuidText(guid);
        TESSALY_LOG_AS("Update", Level::Warning,
                       "Received Packet from unknown GUID! Packet GUID was: " + GuidText(packet->Guid) +
                           "  Expected GUID are: " + expected);
        return;
    }
    HeldPacket = std::move(packet);
    data = HeldPacket->Data.data();
    // The length includes the leading id byte, and the data starts at it; only the type has the
    // user message offset taken off.
    length = static_cast<uint32_t>(HeldPacket->Data.size());
    type = static_cast<uint8_t>(HeldPacket->Data[0] - PeerMessage::FirstUserMessage);
}

bool CompanionAppNetworkManager::SendData(uint8_t type, const uint8_t* payload, uint32_t length,
                                          PacketPriority priority, PacketReliability reliability)
{
    if (!ServerPeer)
    {
        TESSALY_LOG_AS("SendData", Level::Warning, "Can not send data if server is not running.");
        return false;
    }
    if (ServerPeer->NumberOfConnections() == 0)
    {
        TESSALY_LOG_AS("SendData", Level::Warning, "No client connected to send to.");
        return false;
    }
    // One byte more than the payload, for the id. The sum is made in size_t, so a large length
    // does not wrap in 32 bits where size_t is wider.
    std::vector<uint8_t> frame(length + size_t{1});
    // The type plus the first user message id must fit in one byte, or the receiver sees another
    // id.
    frame[0] = static_cast<uint8_t>(type + PeerMessage::FirstUserMessage);
    // Packages without content pass a null payload, which must not reach the copy.
    if (length > 0)
        std::copy(payload, payload + length, frame.begin() + 1);
    return ServerPeer->Send(frame.data(), static_cast<uint32_t>(frame.size()), priority, reliability, 0);
}

}
