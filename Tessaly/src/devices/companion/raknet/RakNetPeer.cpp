/*
 * Accepts RakNet connections on one IPv4 UDP socket and hands their messages to the application.
 * The worker thread that Startup creates reads the socket, answers offline messages directly,
 * feeds connected datagrams to the Link of the remote they came from and runs the timers. A remote
 * goes from Opened through Requested to Connected, and ends in Closing or by timeout. Application
 * calls and the worker share Remotes and Packets under Lock, which the handlers called from Run
 * expect to be held already. Shutdown joins the worker before the descriptors are closed.
 */
#include "devices/companion/raknet/RakNetPeer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>

#include "devices/companion/raknet/RakNetWire.h"

namespace Tessaly
{

std::unique_ptr<CompanionPeer> CreateRakNetPeer()
{
    return std::make_unique<RakNet::RakNetPeer>();
}

}

namespace Tessaly::RakNet
{

namespace
{

constexpr auto PingInterval = std::chrono::seconds(1);
// The longest wait in poll, so that resends, pings and timeouts get their turn on a quiet socket
// as well.
constexpr int ServiceIntervalMs = 5;
// A system told to go gets this long to acknowledge it.
constexpr auto ClosingGrace = std::chrono::seconds(1);
constexpr int SocketBufferBytes = 1 << 20;
// Datagrams taken per wake-up before the timers get their turn.
constexpr int DatagramsPerPass = 256;
// Connections opened but not yet past the password, from one IP address and from all.
constexpr size_t HalfOpenPerAddress = 8;
constexpr size_t HalfOpenInAll = 64;

// Puts the IP address above the 16 bits of the port, so systems that share an address but use
// different ports have keys of their own.
uint64_t AddressKey(const sockaddr_in& address)
{
    return uint64_t{ntohl(address.sin_addr.s_addr)} << 16 | ntohs(address.sin_port);
}

std::string AddressText(const sockaddr_in& address)
{
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return std::string(text) + "|" + std::to_string(ntohs(address.sin_port));
}

uint64_t RandomGuid()
{
    // Each call yields 32 bits, so two make one GUID. The draw is repeated if it hits the value
    // reserved for "unassigned".
    std::random_device source;
    uint64_t guid = UnassignedGuid;
    while (guid == UnassignedGuid)
        guid = uint64_t{source()} << 32 | source();
    return guid;
}

// Takes the same time whatever the first differing byte.
bool SameSecret(std::span<const uint8_t> given, const std::string& expected)
{
    if (given.size() != expected.size())
        return false;
    // Differences are gathered with OR instead of returning at the first one; a single differing
    // bit anywhere leaves the result nonzero.
    uint8_t difference = 0;
    for (size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<uint8_t>(given[i] ^ static_cast<uint8_t>(expected[i]));
    return difference == 0;
}

}

RakNetPeer::RakNetPeer() : Guid(RandomGuid()), Epoch(Clock::now()) {}

RakNetPeer::~RakNetPeer()
{
    // With no time to wait, the goodbye is still sent once, but no acknowledgement is awaited.
    Shutdown(std::chrono::milliseconds(0));
}

StartupResult RakNetPeer::Startup(uint32_t maxConnections, const SocketDescriptor& descriptor)
{
    // A joinable thread is the mark of a running peer. Shutdown joins it, after which Startup can
    // be called again.
    if (Thread.joinable())
        return StartupResult::AlreadyStarted;
    if (maxConnections == 0)
        return StartupResult::InvalidMaxConnections;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(descriptor.Port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // An empty host address keeps INADDR_ANY; anything else has to be a numeric IPv4 address,
    // since inet_pton resolves no names.
    if (!descriptor.HostAddress.empty() && inet_pton(AF_INET, descriptor.HostAddress.c_str(), &address.sin_addr) != 1)
        return StartupResult::InvalidSocketDescriptors;

    // Non-blocking, because Run reads until recvfrom fails; a blocking socket would hold the
    // worker there and starve the timers.
    Socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (Socket < 0)
        return StartupResult::OtherFailure;
    if (bind(Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
        // Saved first, since the close calls in CloseSocket may overwrite errno.
        const int reason = errno;
        CloseSocket();
        return reason == EADDRINUSE ? StartupResult::SocketPortAlreadyInUse : StartupResult::SocketFailedToBind;
    }
    socklen_t length = sizeof LocalAddress;
    // Reads back what was really bound: with port 0 the system picks one, and BoundPort reports it
    // from here.
    getsockname(Socket, reinterpret_cast<sockaddr*>(&LocalAddress), &length);
    // Best effort: a split viewport image arrives as a burst.
    setsockopt(Socket, SOL_SOCKET, SO_RCVBUF, &SocketBufferBytes, sizeof SocketBufferBytes);
    setsockopt(Socket, SOL_SOCKET, SO_SNDBUF, &SocketBufferBytes, sizeof SocketBufferBytes);
    WakeEvent = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (WakeEvent < 0)
    {
        CloseSocket();
        return StartupResult::OtherFailure;
    }
    {
        std::lock_guard lock(Lock);
        MaximumConnections = maxConnections;
    }
    // Has to be cleared before the thread starts: an earlier Shutdown leaves it set, and Run would
    // end at once.
    Stopping = false;
    try
    {
        Thread = std::thread(&RakNetPeer::Run, this);
    }
    catch (const std::system_error&)
    {
        CloseSocket();
        return StartupResult::FailedToCreateNetworkThread;
    }
    return StartupResult::Started;
}

void RakNetPeer::SetMaximumIncomingConnections(uint32_t count)
{
    std::lock_guard lock(Lock);
    MaximumIncoming = count;
}

void RakNetPeer::SetIncomingPassword(const std::string& password)
{
    std::lock_guard lock(Lock);
    Password = password;
}

void RakNetPeer::SetTimeoutTime(std::chrono::milliseconds timeout)
{
    std::lock_guard lock(Lock);
    Timeout = timeout;
}

void RakNetPeer::SetOfflinePingResponse(const uint8_t* data, uint32_t length)
{
    std::lock_guard lock(Lock);
    // A null pointer gives an empty response whatever the length says.
    PingResponse.assign(data, data + (data ? length : 0));
}

uint16_t RakNetPeer::NumberOfConnections() const
{
    std::lock_guard lock(Lock);
    uint16_t count = 0;
    // Remotes still in their handshake or already closing are in the map too, but do not count.
    for (const auto& [key, remote] : Remotes)
        count += remote->State == Stage::Connected;
    return count;
}

uint16_t RakNetPeer::BoundPort() const
{
    return ntohs(LocalAddress.sin_port);
}

// Sends to every connected remote and returns true when at least one link took the message.
// Immediate messages are flushed on the calling thread; for the others the worker is woken and
// flushes them in Service.
bool RakNetPeer::Send(const uint8_t* data, uint32_t length, PacketPriority priority, PacketReliability reliability,
                      uint8_t orderingChannel)
{
    if (data == nullptr || length == 0)
        return false;
    std::lock_guard lock(Lock);
    bool taken = false;
    const auto now = Clock::now();
    for (auto& [key, remote] : Remotes)
        if (remote->State == Stage::Connected && remote->Link.Send({data, length}, reliability, orderingChannel))
        {
            taken = true;
            if (priority == PacketPriority::Immediate)
                FlushRemote(*remote, now);
        }
    if (taken && priority != PacketPriority::Immediate)
        Wake();
    return taken;
}

// Hands over the oldest waiting packet, or null when there is none; it never blocks for one to
// arrive.
std::unique_ptr<PeerPacket> RakNetPeer::Receive()
{
    std::lock_guard lock(Lock);
    if (Packets.empty())
        return nullptr;
    std::unique_ptr<PeerPacket> packet = std::move(Packets.front());
    Packets.pop_front();
    return packet;
}

// The order matters: the goodbye goes out while the worker still runs, the worker gets up to
// blockDuration to take in the acknowledgements, and only after the join are the descriptors
// closed. Without a running thread the call returns at once.
void RakNetPeer::Shutdown(std::chrono::milliseconds blockDuration)
{
    if (!Thread.joinable())
        return;
    const auto deadline = Clock::now() + blockDuration;
    {
        std::lock_guard lock(Lock);
        const uint8_t goodbye[] = {PeerMessage::DisconnectionNotification};
        for (auto& [key, remote] : Remotes)
            if (remote->State == Stage::Connected)
            {
                remote->Link.Send(goodbye, PacketReliability::ReliableOrdered, 0);
                // Flushed here so that the goodbye leaves even when blockDuration is zero.
                FlushRemote(*remote, Clock::now());
                remote->State = Stage::Closing;
                remote->ClosingSince = Clock::now();
            }
    }
    // The thread drops each remote once it has acknowledged the goodbye.
    while (Clock::now() < deadline)
    {
        {
            // Held for the check alone: the worker needs the lock to handle acknowledgements and
            // empty the map.
            std::lock_guard lock(Lock);
            if (Remotes.empty())
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Stopping = true;
    // Ends a poll in progress. It comes after Stopping is set, so the loop sees the flag when it
    // wakes.
    Wake();
    Thread.join();
    CloseSocket();
    // Packets the application has not fetched by now are discarded.
    std::lock_guard lock(Lock);
    Remotes.clear();
    Packets.clear();
}

void RakNetPeer::CloseSocket()
{
    if (Socket >= 0)
        close(Socket);
    if (WakeEvent >= 0)
        close(WakeEvent);
    // Resetting both makes a second call do nothing; otherwise it could close a descriptor number
    // that has since been given to something else.
    Socket = -1;
    WakeEvent = -1;
}

void RakNetPeer::Wake() const
{
    // An eventfd takes an eight-byte number and adds it to its counter, which makes poll return.
    // The write can only find the counter full when a wake-up is already pending, so its result is
    // not needed.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(WakeEvent, &one, sizeof one);
}

uint64_t RakNetPeer::NowMs() const
{
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Epoch).count());
}

// The worker: waits for a datagram, a wake-up or the service interval, takes a limited batch of
// datagrams, then runs the timers. The lock is taken per datagram, not per batch, so application
// calls can get in between.
void RakNetPeer::Run()
{
    // 65536 bytes is more than a UDP datagram can hold, so none is cut short.
    std::vector<uint8_t> buffer(1 << 16);
    pollfd watched[2] = {{Socket, POLLIN, 0}, {WakeEvent, POLLIN, 0}};
    while (!Stopping)
    {
        poll(watched, 2, ServiceIntervalMs);
        uint64_t wakes = 0;
        // Sets the counter back to zero, so several wake-ups count as one. Left unread, it would
        // make each later poll return at once.
        [[maybe_unused]] const ssize_t drained = read(WakeEvent, &wakes, sizeof wakes);
        for (int taken = 0; taken < DatagramsPerPass; ++taken)
        {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t size =
                recvfrom(Socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            // Usually just means that the socket has been emptied; any other error ends the batch
            // as well.
            if (size < 0)
                break;
            // HandleDatagram looks at the first byte without checking the size, so empty datagrams
            // must stop here.
            if (size == 0 || from.sin_family != AF_INET)
                continue;
            std::lock_guard lock(Lock);
            HandleDatagram({buffer.data(), static_cast<size_t>(size)}, from, Clock::now());
        }
        std::lock_guard lock(Lock);
        Service(Clock::now());
    }
}

void RakNetPeer::HandleDatagram(std::span<const uint8_t> bytes, const sockaddr_in& from, Clock::time_point now)
{
    // The valid bit tells the two kinds apart: without it the bytes are an offline message, which
    // needs no existing remote.
    if (!(bytes[0] & DatagramValid))
    {
        HandleOfflineMessage(bytes, from);
        return;
    }
    const auto found = Remotes.find(AddressKey(from));
    // Connected traffic from an unknown address gets no answer; that system has to open a
    // connection first.
    if (found == Remotes.end())
        return;
    Remote& remote = *found->second;
    std::vector<std::vector<uint8_t>> delivered;
    if (!remote.Link.Receive(bytes, now, delivered))
        return;
    // Handling a message changes the remote's stage but never erases it from Remotes, so the
    // reference still holds for the flush below. Removal is left to Service.
    for (std::vector<uint8_t>& message : delivered)
        HandleMessage(remote, std::move(message), now);
    // Sends the acknowledgements and any replies queued above without waiting for the next timer
    // pass.
    FlushRemote(remote, now);
}

// Cases that break send the reply they have built; cases that return either stay silent or have
// answered by themselves.
void RakNetPeer::HandleOfflineMessage(std::span<const uint8_t> bytes, const sockaddr_in& from)
{
    ByteReader reader(bytes);
    const uint8_t id = reader.U8();
    std::vector<uint8_t> reply;
    ByteWriter writer(reply);
    switch (id)
    {
    case Id::UnconnectedPing:
    case Id::UnconnectedPingOpenConnections:
    {
        const uint64_t time = reader.U64();
        // The open-connections ping is answered only while a slot is free, the plain ping even
        // when all are taken.
        if (!reader.Magic() || (id == Id::UnconnectedPingOpenConnections && !AcceptsIncoming()))
            return;
        writer.U8(Id::UnconnectedPong);
        writer.U64(time);
        writer.U64(Guid);
        writer.Magic();
        writer.Bytes(PingResponse);
        break;
    }
    case Id::OpenConnectionRequest1:
        // The request is padded to the MTU the remote system tries; any protocol version is taken.
        if (!reader.Magic())
            return;
        writer.U8(Id::OpenConnectionReply1);
        writer.Magic();
        writer.U64(Guid);
        writer.U8(0); // no security
        // The request arrived whole, so the path carries its size plus the headers; that sum,
        // capped at MaximumMtu, is offered as the MTU.
        writer.U16(static_cast<uint16_t>(std::min<size_t>(bytes.size() + UdpHeaderSize, MaximumMtu)));
        break;
    case Id::OpenConnectionRequest2:
        HandleOpenConnectionRequest2(bytes, from);
        return;
    default:
        return;
    }
    SendRaw(reply, from);
}

// Second step of opening, where the Remote is created. It checks for a remote at the same address,
// then for the same GUID at another address, then for a free slot; a failed check is answered with
// its own offline message.
void RakNetPeer::HandleOpenConnectionRequest2(std::span<const uint8_t> bytes, const sockaddr_in& from)
{
    ByteReader reader(bytes);
    reader.U8();
    if (!reader.Magic() || !reader.SkipAddress())
        return;
    // Forces the requested value into the supported range before a link is sized from it; 0
    // becomes MinimumMtu.
    const uint16_t mtu = std::clamp<uint16_t>(reader.U16(), MinimumMtu, MaximumMtu);
    const uint64_t guid = reader.U64();
    if (!reader.IsOk())
        return;

    const uint64_t key = AddressKey(from);
    const auto existing = Remotes.find(key);
    const auto replyOpened = [&](const Remote& remote) {
        std::vector<uint8_t> reply;
        ByteWriter writer(reply);
        writer.U8(Id::OpenConnectionReply2);
        writer.Magic();
        writer.U64(Guid);
        writer.Address(from);
        writer.U16(remote.Link.Mtu());
        writer.U8(0); // no encryption
        SendRaw(reply, from);
    };
    if (existing != Remotes.end())
    {
        // The reply got lost and the remote system asks again.
        if (existing->second->Guid == guid && existing->second->State == Stage::Opened)
        {
            replyOpened(*existing->second);
            return;
        }
        // A remote that is closing gives way to the new connection. Any other one, be it past
        // Opened or under a different GUID, keeps its place.
        if (existing->second->State != Stage::Closing)
        {
            SendOfflineReply(Id::AlreadyConnected, from);
            return;
        }
        Remotes.erase(existing);
    }
    // A GUID can have one live connection: the same system coming from another port is turned away
    // until the old remote is closing or gone.
    for (const auto& [otherKey, other] : Remotes)
        if (other->Guid == guid && other->State != Stage::Closing)
        {
            SendOfflineReply(Id::AlreadyConnected, from);
            return;
        }
    if (!AcceptsIncoming())
    {
        SendOfflineReply(Id::NoFreeIncomingConnections, from);
        return;
    }
    // Half-open remotes take no slot in AcceptsIncoming, so they are limited here instead. This
    // runs before the insertion, so the new remote cannot be the one pushed out.
    MakeRoomForHalfOpen(from);
    const auto& remote = Remotes[key] = std::make_unique<Remote>(from, guid, mtu, Clock::now());
    replyOpened(*remote);
}

// Connections that never finish their handshake give way to newer ones, oldest first: a sender
// only ever pushes out its own, and no number of senders keeps a tablet from its turn for long.
void RakNetPeer::MakeRoomForHalfOpen(const sockaddr_in& from)
{
    // One pass counts the remotes in Opened, in all and for this IP address whatever the port, and
    // remembers the oldest of each group.
    auto oldest = Remotes.end();
    auto oldestOfAddress = Remotes.end();
    size_t inAll = 0;
    size_t ofAddress = 0;
    const auto older = [&](auto candidate, auto than) {
        return than == Remotes.end() || candidate->second->OpenedAt < than->second->OpenedAt;
    };
    for (auto it = Remotes.begin(); it != Remotes.end(); ++it)
    {
        if (it->second->State != Stage::Opened)
            continue;
        ++inAll;
        if (older(it, oldest))
            oldest = it;
        if (it->second->Address.sin_addr.s_addr != from.sin_addr.s_addr)
            continue;
        ++ofAddress;
        if (older(it, oldestOfAddress))
            oldestOfAddress = it;
    }
    // With 8 from this address, its oldest goes and the new one makes 8 again. That erasure also
    // lowers the total, so one is enough. A count that reaches its limit means the iterator points
    // at a real entry.
    if (ofAddress >= HalfOpenPerAddress)
        Remotes.erase(oldestOfAddress);
    else if (inAll >= HalfOpenInAll)
        Remotes.erase(oldest);
}

// Acts on one message from the link, chosen by its first byte. Handshake messages count only in
// the stages they belong to, and ids without a case here reach the application only from a
// connected remote.
void RakNetPeer::HandleMessage(Remote& remote, std::vector<uint8_t>&& message, Clock::time_point now)
{
    ByteReader reader(message);
    const uint8_t id = reader.U8();
    switch (id)
    {
    case Id::ConnectedPing:
    {
        std::vector<uint8_t> pong;
        ByteWriter writer(pong);
        writer.U8(Id::ConnectedPong);
        // Returns the sender's own time, from which it can work out the round trip, followed by
        // the local time.
        writer.U64(reader.U64());
        writer.U64(NowMs());
        remote.Link.Send(pong, PacketReliability::Unreliable, 0);
        return;
    }
    case Id::ConnectedPong:
        return;
    case Id::ConnectionRequest:
        // Requested is let in as well, so a system that asks again is answered again.
        if (remote.State == Stage::Opened || remote.State == Stage::Requested)
            AcceptConnectionRequest(remote, message);
        return;
    case Id::NewIncomingConnection:
        // Only the first such message finds the remote in Requested, so the application hears of
        // each connection once.
        if (remote.State == Stage::Requested)
        {
            remote.State = Stage::Connected;
            Queue(PeerMessage::NewIncomingConnection, remote);
        }
        return;
    case Id::DisconnectionNotification:
        // The application is told of the end only if it was told of the beginning. The remote
        // itself stays until Service drops it.
        if (remote.State == Stage::Connected)
            Queue(PeerMessage::DisconnectionNotification, remote);
        remote.State = Stage::Closing;
        remote.ClosingSince = now;
        return;
    default:
        if (remote.State == Stage::Connected)
            Queue(id, remote, std::move(message));
        return;
    }
}

void RakNetPeer::AcceptConnectionRequest(Remote& remote, std::span<const uint8_t> message)
{
    ByteReader reader(message);
    reader.U8();
    reader.U64(); // the remote system's GUID, known from the open-connection request
    const uint64_t requestTime = reader.U64();
    const bool wantsSecurity = reader.U8() != 0;
    // A request that is cut short or asks for security gets no answer, and the remote stays in its
    // stage.
    if (!reader.IsOk() || wantsSecurity)
        return;
    // The password is whatever follows the fixed fields, so those have to be read first.
    if (!SameSecret(reader.Rest(), Password))
    {
        Refuse(remote, Id::InvalidPassword);
        return;
    }
    // Only now does the system take a slot; asking again once accepted keeps the one it has.
    if (remote.State == Stage::Opened && !AcceptsIncoming())
    {
        Refuse(remote, Id::NoFreeIncomingConnections);
        return;
    }
    std::vector<uint8_t> accepted;
    ByteWriter writer(accepted);
    writer.U8(Id::ConnectionRequestAccepted);
    writer.Address(remote.Address);
    writer.U16(0); // system index
    writer.Address(LocalAddress);
    sockaddr_in unassigned{};
    unassigned.sin_addr.s_addr = htonl(INADDR_NONE);
    // Starts at 1 because LocalAddress already fills the first entry; the rest of the fixed-length
    // list is padded so that the times after it sit where the reader looks for them.
    for (size_t i = 1; i < InternalAddressCount; ++i)
        writer.Address(unassigned);
    writer.U64(requestTime);
    writer.U64(NowMs());
    remote.Link.Send(accepted, PacketReliability::ReliableOrdered, 0);
    // From here on the remote holds a slot, though the application learns of it only when
    // NewIncomingConnection arrives.
    remote.State = Stage::Requested;
}

// Queues the reason as a reliable message and starts closing, which gives it time to be
// acknowledged. Nothing is flushed here; HandleDatagram does that after the message has been
// handled.
void RakNetPeer::Refuse(Remote& remote, uint8_t reason)
{
    const uint8_t refusal[] = {reason};
    remote.Link.Send(refusal, PacketReliability::ReliableOrdered, 0);
    remote.State = Stage::Closing;
    remote.ClosingSince = Clock::now();
}

// The timer pass over all remotes: a ping when one is due, then a flush for late and queued
// frames, then the decision whether to drop the remote.
void RakNetPeer::Service(Clock::time_point now)
{
    for (auto it = Remotes.begin(); it != Remotes.end();)
    {
        Remote& remote = *it->second;
        if (remote.State == Stage::Connected && now - remote.LastPing >= PingInterval)
        {
            std::vector<uint8_t> ping;
            ByteWriter writer(ping);
            writer.U8(Id::ConnectedPing);
            writer.U64(NowMs());
            remote.Link.Send(ping, PacketReliability::Unreliable, 0);
            remote.LastPing = now;
        }
        FlushRemote(remote, now);
        bool drop = false;
        // A closing remote goes once nothing is left unacknowledged, or after more than one second
        // of grace. The others go by the timeout, and only a connected one is reported as lost; a
        // half-open one vanishes silently.
        if (remote.State == Stage::Closing)
            drop = !remote.Link.HasUnacknowledged() || now - remote.ClosingSince > ClosingGrace;
        else if (remote.Link.IsDead(now, Timeout))
        {
            drop = true;
            if (remote.State == Stage::Connected)
                Queue(PeerMessage::ConnectionLost, remote);
        }
        // Erasing destroys the remote and yields the next entry, so anything that uses the
        // reference has to come before this.
        it = drop ? Remotes.erase(it) : std::next(it);
    }
}

// Data, when given, already begins with the id, because HandleMessage passes the whole message on.
// Without data the packet is the id byte alone.
void RakNetPeer::Queue(uint8_t id, const Remote& remote, std::vector<uint8_t> data)
{
    auto packet = std::make_unique<PeerPacket>();
    packet->Data = data.empty() ? std::vector<uint8_t>{id} : std::move(data);
    packet->Guid = remote.Guid;
    packet->Address = AddressText(remote.Address);
    Packets.push_back(std::move(packet));
}

void RakNetPeer::SendRaw(std::span<const uint8_t> bytes, const sockaddr_in& to) const
{
    // The result is not looked at: a datagram the socket does not take counts as lost on the way,
    // and the link sends reliable frames again.
    sendto(Socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

void RakNetPeer::SendOfflineReply(uint8_t id, const sockaddr_in& to)
{
    std::vector<uint8_t> reply;
    ByteWriter writer(reply);
    writer.U8(id);
    writer.Magic();
    writer.U64(Guid);
    SendRaw(reply, to);
}

void RakNetPeer::FlushRemote(Remote& remote, Clock::time_point now)
{
    remote.Link.Flush(now, [&](std::span<const uint8_t> datagram) { SendRaw(datagram, remote.Address); });
}

// Counts the slots in use, from an accepted request until closing begins. Both limits need room:
// with 4 incoming allowed but 2 connections in all, the second one held shuts the door.
bool RakNetPeer::AcceptsIncoming() const
{
    size_t held = 0;
    for (const auto& [key, remote] : Remotes)
        held += remote->State == Stage::Requested || remote->State == Stage::Connected;
    return held < MaximumIncoming && held < MaximumConnections;
}

}
