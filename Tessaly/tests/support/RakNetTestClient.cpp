/*
 * Acts as a RakNet client to a loopback server over one UDP socket. Connect sends the two opening
 * requests as plain datagrams through Exchange, then creates Link, which carries the connection
 * request and all later messages. No thread works in the background: datagrams reach Link, and
 * their messages reach Messages, only while Run is going. Send uses Link unchecked, so Connect
 * must have got past the opening first.
 */
#include "support/RakNetTestClient.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "devices/companion/raknet/RakNetWire.h"

namespace TessalyTest
{

using namespace Tessaly;
using namespace Tessaly::RakNet;
using Clock = RakNetConnection::Clock;

namespace
{

constexpr uint64_t ClientGuid = 0x1122334455667788;
constexpr uint16_t ClientMtu = 1200;

}

RakNetTestClient::RakNetTestClient() : Socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}

RakNetTestClient::~RakNetTestClient()
{
    close(Socket);
}

bool RakNetTestClient::Exchange(const std::vector<uint8_t>& request, uint8_t replyId, std::vector<uint8_t>& reply)
{
    // UDP may lose the request or its reply, so the request is sent up to 20 times, with up to 100
    // ms of waiting each time: about 2 seconds against a silent server.
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        sendto(Socket, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&Server), sizeof Server);
        pollfd watched{Socket, POLLIN, 0};
        if (poll(&watched, 1, 100) <= 0)
            continue;
        reply.resize(2048);
        const ssize_t size = recv(Socket, reply.data(), reply.size(), 0);
        // A datagram of another kind is dropped and uses up the attempt.
        if (size > 0 && reply[0] == replyId)
        {
            reply.resize(static_cast<size_t>(size));
            return true;
        }
    }
    return false;
}

bool RakNetTestClient::Connect(uint16_t port, const std::string& password, std::chrono::milliseconds timeout)
{
    Server.sin_family = AF_INET;
    Server.sin_port = htons(port);
    Server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<uint8_t> request, reply;
    ByteWriter first(request);
    first.U8(Id::OpenConnectionRequest1);
    first.Magic();
    first.U8(6);
    // RakNet takes the MTU being tried from the length of this request, so zeros fill it up to
    // ClientMtu less the headers.
    request.resize(ClientMtu - UdpHeaderSize);
    if (!Exchange(request, Id::OpenConnectionReply1, reply))
        return false;
    request.clear();
    ByteWriter second(request);
    second.U8(Id::OpenConnectionRequest2);
    second.Magic();
    second.Address(Server);
    second.U16(ClientMtu);
    second.U64(ClientGuid);
    if (!Exchange(request, Id::OpenConnectionReply2, reply))
        return false;

    // The opening travels outside the reliability layer, so the link starts here, and a repeated
    // Connect gets a new one.
    Link = std::make_unique<RakNetConnection>(ClientMtu, Clock::now());
    std::vector<uint8_t> connection;
    ByteWriter writer(connection);
    writer.U8(Id::ConnectionRequest);
    writer.U64(ClientGuid);
    writer.U64(1);
    writer.U8(0);
    writer.Bytes({reinterpret_cast<const uint8_t*>(password.data()), password.size()});
    Send(connection);
    // The timeout covers only the wait for acceptance; the two exchanges above have their own
    // limit.
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline)
    {
        // Short slices let the acceptance be noticed and answered soon after it arrives.
        Run(std::chrono::milliseconds(10));
        for (const std::vector<uint8_t>& message : Messages)
            if (message[0] == Id::ConnectionRequestAccepted)
            {
                std::vector<uint8_t> incoming = {Id::NewIncomingConnection};
                ByteWriter addresses(incoming);
                // The bound is inclusive because the server's address comes first, followed by
                // InternalAddressCount internal ones.
                for (size_t i = 0; i <= InternalAddressCount; ++i)
                    addresses.Address(Server);
                addresses.U64(1);
                addresses.U64(2);
                Send(incoming);
                // Received then starts empty for the caller, without the handshake's messages. The
                // loop is walking this vector, so the return has to follow at once.
                Messages.clear();
                return true;
            }
    }
    return false;
}

void RakNetTestClient::Send(const std::vector<uint8_t>& message)
{
    Link->Send(message, PacketReliability::ReliableOrdered, 0);
    Flush();
}

void RakNetTestClient::Flush()
{
    Link->Flush(Clock::now(), [&](std::span<const uint8_t> datagram) {
        sendto(Socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&Server),
               sizeof Server);
    });
}

void RakNetTestClient::Run(std::chrono::milliseconds time)
{
    const auto deadline = Clock::now() + time;
    std::vector<uint8_t> buffer(2048);
    while (Clock::now() < deadline)
    {
        pollfd watched{Socket, POLLIN, 0};
        // The wait is kept to 2 ms so that the flush below comes round often even when nothing
        // arrives.
        if (poll(&watched, 1, 2) > 0)
        {
            const ssize_t size = recv(Socket, buffer.data(), buffer.size(), 0);
            // Before Connect has made the link, datagrams are read and dropped.
            if (size > 0 && Link)
                Link->Receive({buffer.data(), static_cast<size_t>(size)}, Clock::now(), Messages);
        }
        if (Link)
            Flush();
    }
}

}
