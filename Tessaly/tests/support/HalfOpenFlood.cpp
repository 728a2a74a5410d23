/*
 * Opens many RakNet connections to a loopback server and takes none of them through the whole
 * handshake. The constructor makes the sockets, and an index then stands for both a socket and the
 * GUID at GuidBase plus that index. Open sends one round and counts the replies, while KeepOpening
 * repeats rounds from a thread until the destructor stops it. To learn which connections the
 * server still knows, call AskToConnect, give the server time to react, then call Answered.
 */
#include "support/HalfOpenFlood.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "devices/companion/raknet/RakNetConnection.h"
#include "devices/companion/raknet/RakNetWire.h"

namespace TessalyTest
{

using namespace Tessaly;
using namespace Tessaly::RakNet;

namespace
{

constexpr uint16_t FloodMtu = 1200;
constexpr uint64_t FirstFloodGuid = 0x5100000000000000;

sockaddr_in LoopbackServer(uint16_t port)
{
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return server;
}

bool WaitForDatagram(int socket, int milliseconds, uint8_t& firstByte)
{
    pollfd watched{socket, POLLIN, 0};
    // At 0 milliseconds poll does not wait, so this only takes a datagram that has already
    // arrived.
    if (poll(&watched, 1, milliseconds) <= 0)
        return false;
    uint8_t buffer[2048];
    const ssize_t size = recv(socket, buffer, sizeof buffer, 0);
    firstByte = size > 0 ? buffer[0] : 0;
    return size > 0;
}

}

HalfOpenFlood::HalfOpenFlood(uint16_t serverPort, const std::string& localAddress, size_t count)
    : ServerPort(serverPort)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, localAddress.c_str(), &local.sin_addr);
    // A GUID the server already knows is refused as connected: every flood has its own.
    GuidBase = FirstFloodGuid | uint64_t{ntohl(local.sin_addr.s_addr)} << 16;
    for (size_t i = 0; i < count; ++i)
    {
        const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        // The port in local is 0, so the kernel picks a free one for each socket.
        bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local);
        Sockets.push_back(socket);
    }
}

HalfOpenFlood::~HalfOpenFlood()
{
    // The thread sends on these sockets, so it is joined before they are closed. It checks the
    // flag only between rounds, so the join can last a round and an interval.
    Stopping = true;
    if (Opener.joinable())
        Opener.join();
    for (int socket : Sockets)
        close(socket);
}

void HalfOpenFlood::SendOpenRequest(size_t index) const
{
    const sockaddr_in server = LoopbackServer(ServerPort);
    std::vector<uint8_t> request;
    ByteWriter writer(request);
    writer.U8(Id::OpenConnectionRequest2);
    writer.Magic();
    writer.Address(server);
    writer.U16(FloodMtu);
    writer.U64(GuidBase + index);
    sendto(Sockets[index], request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&server),
           sizeof server);
}

size_t HalfOpenFlood::Open()
{
    size_t answered = 0;
    for (size_t i = 0; i < Sockets.size(); ++i)
    {
        SendOpenRequest(i);
        uint8_t reply = 0;
        // Each silent connection costs the full 500 ms, so ten of them take 5 seconds.
        answered += WaitForDatagram(Sockets[i], 500, reply) && reply == Id::OpenConnectionReply2;
    }
    return answered;
}

void HalfOpenFlood::KeepOpening(std::chrono::milliseconds interval)
{
    Opener = std::thread([this, interval] {
        while (!Stopping)
        {
            for (size_t i = 0; i < Sockets.size(); ++i)
                SendOpenRequest(i);
            std::this_thread::sleep_for(interval);
        }
    });
}

void HalfOpenFlood::AskToConnect()
{
    const sockaddr_in server = LoopbackServer(ServerPort);
    const auto now = RakNetConnection::Clock::now();
    for (size_t i = 0; i < Sockets.size(); ++i)
    {
        // Drops whatever is left of the opening.
        uint8_t ignored = 0;
        // A late opening reply left in the socket would make Answered report this connection.
        while (WaitForDatagram(Sockets[i], 0, ignored))
        {
        }
        // The link lives for one pass of the loop, so it never resends the request if the datagram
        // is lost.
        RakNetConnection link(FloodMtu, now);
        std::vector<uint8_t> request;
        ByteWriter writer(request);
        writer.U8(Id::ConnectionRequest);
        writer.U64(GuidBase + i);
        writer.U64(1);
        writer.U8(0);
        link.Send(request, PacketReliability::ReliableOrdered, 0);
        link.Flush(now, [&](std::span<const uint8_t> datagram) {
            sendto(Sockets[i], datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&server),
                   sizeof server);
        });
    }
}

std::vector<size_t> HalfOpenFlood::Answered()
{
    std::vector<size_t> answered;
    for (size_t i = 0; i < Sockets.size(); ++i)
    {
        uint8_t first = 0;
        // Takes one datagram at most from each socket; further ones wait for the next call.
        if (WaitForDatagram(Sockets[i], 0, first))
            answered.push_back(i);
    }
    return answered;
}

}
