/*
 * Opens, reads and closes one IPv4 UDP socket. Open stores the descriptor only after the bind
 * succeeded, so a failed open leaves the object as it was; Receive then blocks until a datagram,
 * an error or a Wake from another thread. Open does not close an earlier descriptor, so Close has
 * to come first.
 */
#include "devices/remote/UdpReceiveSocket.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace Tessaly
{

UdpReceiveSocket::OpenResult UdpReceiveSocket::Open(const std::string& bindAddress, int32_t port)
{
    if (port < 0 || port > UINT16_MAX)
        return {Failure::Port, 0};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    // With no address given, AI_PASSIVE makes the resolver return the wildcard address; a given
    // one must be numeric, so no name lookup can delay the start.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV | (bindAddress.empty() ? 0 : AI_NUMERICHOST);
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int resolved =
        ::getaddrinfo(bindAddress.empty() ? nullptr : bindAddress.c_str(), service.c_str(), &hints, &found);
    if (resolved != 0)
        return {Failure::Resolve, resolved};
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);

    const int descriptor = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
    if (descriptor < 0)
        return {Failure::Socket, errno};
    if (::bind(descriptor, found->ai_addr, found->ai_addrlen) != 0)
    {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(descriptor);
        return {Failure::Bind, error};
    }
    Descriptor = descriptor;
    return {};
}

ssize_t UdpReceiveSocket::Receive(std::span<uint8_t> buffer, sockaddr_in& sender) const
{
    socklen_t senderLength = sizeof sender;
    ssize_t received;
    // A signal that interrupts the wait is no receive error, so the call is repeated.
    do
        received = ::recvfrom(Descriptor, buffer.data(), buffer.size(), MSG_TRUNC,
                              reinterpret_cast<sockaddr*>(&sender), &senderLength);
    while (received < 0 && errno == EINTR);
    return received;
}

bool UdpReceiveSocket::Wake(int& error) const
{
    if (::shutdown(Descriptor, SHUT_RDWR) == 0 || errno == ENOTCONN)
        return true;
    error = errno;
    return false;
}

void UdpReceiveSocket::Close()
{
    if (Descriptor >= 0)
        ::close(Descriptor);
    // Makes a second Close, such as the destructor's, do nothing instead of closing a number the
    // system may have given out again.
    Descriptor = -1;
}

}
