/*
 * Plays the server's side of the handshake: its thread keeps a list of client addresses from the
 * datagrams it receives, and SendFrame, on the caller's thread, sends one encoded frame to each of
 * them. ClientsLock guards the list between the two, and ClientsChanged wakes WaitForClient.
 */
#include "NatNetTestServer.h"

#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <string>

#include "NatNetWire.h"

namespace
{

bool SameAddress(const sockaddr_in& a, const sockaddr_in& b)
{
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

}

NatNetTestServer::NatNetTestServer() : Socket(StandInNet::BindUdp(0)), Port(StandInNet::LocalPort(Socket.Get()))
{
    Server = std::thread([this] { Serve(); });
}

NatNetTestServer::~NatNetTestServer()
{
    Stop.Signal();
    Server.join();
}

void NatNetTestServer::Serve()
{
    char datagram[64];
    while (StandInNet::WaitReadable(Socket.Get(), Stop) == StandInNet::WaitResult::Readable)
    {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t size =
            ::recvfrom(Socket.Get(), datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (size <= 0)
            continue;
        std::lock_guard lock(ClientsLock);
        // The sender is taken out first whatever it sent, so a repeated connect lists it once and
        // a leave needs no branch of its own.
        std::erase_if(Clients, [&](const sockaddr_in& client) { return SameAddress(client, from); });
        if (NatNetWire::HasTag(datagram, static_cast<size_t>(size), NatNetWire::ConnectTag))
        {
            // Listed and answered under one lock, so SendFrame cannot send this client a frame
            // ahead of the answer its Connect waits for.
            Clients.push_back(from);
            ::sendto(Socket.Get(), NatNetWire::AnswerTag, 4, 0, reinterpret_cast<const sockaddr*>(&from), length);
        }
        ClientsChanged.notify_all();
    }
}

bool NatNetTestServer::WaitForClient(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(ClientsLock);
    return ClientsChanged.wait_for(lock, timeout, [this] { return !Clients.empty(); });
}

void NatNetTestServer::SendFrame(double timestamp, const std::vector<sRigidBodyData>& bodies)
{
    auto frame = std::make_unique<sFrameOfMocapData>();
    frame->fTimestamp = timestamp;
    // Cut to what the frame's array holds: 300 bodies give 256, and copy_n follows that count.
    frame->nRigidBodies = static_cast<int32_t>(std::min<size_t>(bodies.size(), MaxRigidBodies));
    std::copy_n(bodies.begin(), frame->nRigidBodies, frame->RigidBodies);
    const std::string datagram = NatNetWire::EncodeFrame(*frame);
    std::lock_guard lock(ClientsLock);
    for (const sockaddr_in& client : Clients)
        ::sendto(Socket.Get(), datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&client),
                 sizeof client);
}
