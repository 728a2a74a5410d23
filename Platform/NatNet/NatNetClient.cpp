/*
 * Receives motion-capture frames over UDP on a thread of its own and hands them to a callback.
 * Connect prepares a socket, waits for the server's answer and then starts the thread, which
 * waits, decodes and delivers until Disconnect signals it. The socket and the server address
 * change only while that thread is not running, so they need no lock; the callback may change at
 * any time and has one.
 */
#include "NatNetClient.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "NatNetWire.h"
#include "StandInNet.h"

namespace
{

// How long the server has to answer at its command port.
constexpr std::chrono::milliseconds AnswerTimeout{500};

bool IsMulticastGroup(const sockaddr_in& address)
{
    return IN_MULTICAST(ntohl(address.sin_addr.s_addr));
}

}

struct NatNetClient::Link
{
    std::mutex CallbackLock;
    NatNetFrameReceivedCallback Callback = nullptr; // guarded by CallbackLock
    void* UserData = nullptr;                       // guarded by CallbackLock

    // Written only while no receive thread runs.
    StandInNet::UniqueFd Socket;
    sockaddr_in Server{};
    StandInNet::Wakeup Stop;
    std::thread Receiver;

    void Receive();
    void Deliver(sFrameOfMocapData& frame);
};

// One frame object serves all datagrams, so entries past nRigidBodies may hold bodies of an
// earlier one. A failed read or a datagram that does not decode is skipped.
void NatNetClient::Link::Receive()
{
    auto frame = std::make_unique<sFrameOfMocapData>();
    char datagram[65536];
    while (StandInNet::WaitReadable(Socket.Get(), Stop) == StandInNet::WaitResult::Readable)
    {
        const ssize_t size = ::recv(Socket.Get(), datagram, sizeof datagram, 0);
        if (size > 0 && NatNetWire::DecodeFrame(datagram, static_cast<size_t>(size), *frame))
            Deliver(*frame);
    }
}

void NatNetClient::Link::Deliver(sFrameOfMocapData& frame)
{
    NatNetFrameReceivedCallback callback = nullptr;
    void* userData = nullptr;
    {
        // Copied under the lock but called without it, so the callback can set another one without
        // deadlock. A call under way may still use the old pair after SetFrameReceivedCallback
        // returns.
        std::lock_guard lock(CallbackLock);
        callback = Callback;
        userData = UserData;
    }
    if (callback)
        callback(&frame, userData);
}

NatNetClient::NatNetClient() : State(std::make_unique<Link>()) {}

NatNetClient::~NatNetClient()
{
    // The thread reads Link, so it must be joined before State frees it.
    Disconnect();
}

ErrorCode NatNetClient::SetFrameReceivedCallback(NatNetFrameReceivedCallback callback, void* userData)
{
    std::lock_guard lock(State->CallbackLock);
    State->Callback = callback;
    State->UserData = userData;
    return ErrorCode_OK;
}

ErrorCode NatNetClient::Connect(const sNatNetClientConnectParams& params)
{
    // Ends an earlier connection first, as link.Server is about to be written; a Connect that then
    // fails leaves the client disconnected.
    Disconnect();
    Link& link = *State;
    sockaddr_in local{};
    const bool multicast = params.connectionType == ConnectionType_Multicast;
    if (!params.serverAddress || !params.localAddress || (multicast && !params.multicastAddress) ||
        !StandInNet::MakeAddress(params.serverAddress, params.serverCommandPort, link.Server) ||
        !StandInNet::MakeAddress(multicast ? params.multicastAddress : params.localAddress,
                                 multicast ? params.serverDataPort : 0, local))
        return ErrorCode_InvalidArguments;

    StandInNet::UniqueFd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    const int on = 1;
    ::setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const bool group = multicast && IsMulticastGroup(local);
    // A group is received on any local address and joined on the interface of localAddress; a
    // multicastAddress that is no group is bound as it stands.
    sockaddr_in bound = local;
    if (group)
        bound.sin_addr.s_addr = htonl(INADDR_ANY);
    if (!socket.Valid() || ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&bound), sizeof bound) != 0)
        return ErrorCode_Network;
    if (group)
    {
        ip_mreq membership{};
        membership.imr_multiaddr = local.sin_addr;
        ::inet_pton(AF_INET, params.localAddress, &membership.imr_interface);
        if (::setsockopt(socket.Get(), IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) != 0)
            return ErrorCode_Network;
    }

    // Connected to the server, whose frames are the only ones taken; a missing server shows as a
    // refused datagram at once.
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&link.Server), sizeof link.Server) != 0)
        return ErrorCode_Network;
    std::string request(NatNetWire::ConnectTag, 4);
    request.push_back(static_cast<char>(params.connectionType));
    char answer[16];
    if (::send(socket.Get(), request.data(), request.size(), 0) < 0 ||
        StandInNet::WaitReadable(socket.Get(), link.Stop, AnswerTimeout) != StandInNet::WaitResult::Readable)
        return ErrorCode_NoServer;
    // A refused datagram also ends the wait as readable; recv then fails, which gives NoServer
    // without waiting out the 500 ms.
    const ssize_t size = ::recv(socket.Get(), answer, sizeof answer, 0);
    if (size <= 0 || !NatNetWire::HasTag(answer, static_cast<size_t>(size), NatNetWire::AnswerTag))
        return ErrorCode_NoServer;
    link.Socket = std::move(socket);
    link.Receiver = std::thread([&link] { link.Receive(); });
    return ErrorCode_OK;
}

// Must not be called from the frame callback: that runs on the receive thread, which cannot join
// itself.
ErrorCode NatNetClient::Disconnect()
{
    Link& link = *State;
    if (!link.Receiver.joinable())
        return ErrorCode_OK;
    ::sendto(link.Socket.Get(), NatNetWire::LeaveTag, 4, 0, reinterpret_cast<const sockaddr*>(&link.Server),
             sizeof link.Server);
    // The socket is closed after the join, so the thread does not poll a closed descriptor; Stop
    // is cleared last, or the next Connect's wait would be woken at once.
    link.Stop.Signal();
    link.Receiver.join();
    link.Socket.Reset();
    link.Stop.Clear();
    return ErrorCode_OK;
}
