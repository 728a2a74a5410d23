/*
 * Sends a single UDP datagram over a short-lived IPv4 socket whose source address the caller
 * picks.
 */
#include "support/UdpSender.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TessalyTest
{

namespace
{

sockaddr_in Loopback(const std::string& address, int32_t port)
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr);
    return socketAddress;
}

}

bool SendDatagram(int32_t port, const std::vector<uint8_t>& bytes, const std::string& fromAddress)
{
    const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Port 0 leaves the source port to the system; just the address is fixed.
    sockaddr_in from = Loopback(fromAddress, 0);
    const sockaddr_in to = Loopback("127.0.0.1", port);
    // A failed bind skips the send, and success needs sendto to accept every byte, so an empty
    // datagram succeeds with 0 of 0.
    const bool sent = ::bind(sender, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
                      ::sendto(sender, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                               sizeof to) == static_cast<ssize_t>(bytes.size());
    ::close(sender);
    return sent;
}

}
