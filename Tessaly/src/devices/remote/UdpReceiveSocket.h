#pragma once

#include <netinet/in.h>
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

namespace Tessaly
{

// An IPv4 UDP socket bound for receiving, whose blocking receive another thread can end.
// Owned by one listener: opened and closed only while no thread receives on it.
class UdpReceiveSocket
{
public:
    enum class Failure
    {
        None,
        // Outside 0 to 65535: the resolver would take it modulo 65536 and bind another port.
        Port,
        Resolve,
        Socket,
        Bind,
    };

    struct OpenResult
    {
        Failure Failed = Failure::None;
        // errno, or getaddrinfo's code for Resolve.
        int Error = 0;
    };

    UdpReceiveSocket() = default;
    UdpReceiveSocket(const UdpReceiveSocket&) = delete;
    UdpReceiveSocket& operator=(const UdpReceiveSocket&) = delete;
    ~UdpReceiveSocket() { Close(); }

    // Binds to the numeric IPv4 bindAddress, or to every local address when it is empty.
    OpenResult Open(const std::string& bindAddress, int32_t port);
    bool IsOpen() const { return Descriptor >= 0; }
    // The datagram's length as sent, even when longer than the buffer (the rest is dropped);
    // 0 once Wake was called, -1 on an error.
    ssize_t Receive(std::span<uint8_t> buffer, sockaddr_in& sender) const;
    // Ends a receive that blocks on another thread. A bound but unconnected UDP socket answers
    // ENOTCONN and is woken all the same, so that counts as success; error gets errno otherwise.
    bool Wake(int& error) const;
    void Close();

private:
    int Descriptor = -1;
};

}
