/*
 * Reads group and interface addresses from text and opens the UDP sockets that receive from a
 * group or send to one. A failure comes back as false or as an empty handle.
 */
#include "ViconMulticast.h"

#include <arpa/inet.h>
#include <sys/socket.h>

namespace ViconMulticast
{

// IN_MULTICAST expects host byte order, hence ntohl; it accepts a first byte from 224 to 239. The
// group may have been written even when the answer is false.
bool ParseGroup(const std::string& text, sockaddr_in& group)
{
    std::string host;
    uint16_t port = 0;
    return StandInNet::ParseHostPort(text, host, port) && StandInNet::MakeAddress(host, port, group) &&
           IN_MULTICAST(ntohl(group.sin_addr.s_addr));
}

// Anything from the first colon on is dropped, so "host:port" works too. A failure leaves address
// unchanged.
bool ParseInterface(const std::string& text, in_addr& address)
{
    const std::string host = text.substr(0, text.find(':'));
    sockaddr_in parsed{};
    if (!StandInNet::MakeAddress(host, 0, parsed))
        return false;
    address = parsed.sin_addr;
    return true;
}

StandInNet::UniqueFd Join(const sockaddr_in& group, const in_addr& local)
{
    StandInNet::UniqueFd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    const int on = 1;
    // Bound to the group itself, so only its datagrams arrive; others on the machine may join too.
    ip_mreq membership{group.sin_addr, local};
    // The order matters: address reuse has to be set before the bind.
    if (!socket.Valid() || ::setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&group), sizeof group) != 0 ||
        ::setsockopt(socket.Get(), IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) != 0)
        return {};
    return socket;
}

StandInNet::UniqueFd OpenTransmitter(const in_addr& local)
{
    StandInNet::UniqueFd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    // Loops datagrams back, so receivers on the sending machine get them.
    const unsigned char loop = 1;
    if (!socket.Valid() || ::setsockopt(socket.Get(), IPPROTO_IP, IP_MULTICAST_IF, &local, sizeof local) != 0 ||
        ::setsockopt(socket.Get(), IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop) != 0)
        return {};
    return socket;
}

}
