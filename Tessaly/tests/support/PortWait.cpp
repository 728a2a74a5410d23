#include "support/PortWait.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <iostream>
#include <sstream>
#include <thread>

#include "support/PortHolders.h"

namespace TessalyTest
{

namespace
{

constexpr std::chrono::milliseconds PollPeriod{150};

// Binds a socket as the system's own listener would, and lets it go at once.
bool CanBind(const NetworkPort& port)
{
    const bool udp = port.Protocol == PortProtocol::Udp;
    const int probe = ::socket(AF_INET, (udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port.Number);
    address.sin_addr.s_addr = htonl(udp ? INADDR_ANY : INADDR_LOOPBACK);
    // The tracker service reuses its address, so a closed connection's wait holds nothing.
    const int on = 1;
    if (!udp)
        ::setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const bool bound = ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return bound;
}

std::string Seconds(std::chrono::milliseconds duration)
{
    std::ostringstream text;
    text << std::chrono::duration<double>(duration).count() << " s";
    return text.str();
}

}

testing::AssertionResult WaitForFreePort(const NetworkPort& port, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool announced = false;
    while (!CanBind(port))
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return testing::AssertionFailure() << Describe(port) << " is still held, after waiting " << Seconds(limit)
                                               << " for it to be free, by " << DescribePortHolders(port);
        // A wait this long deserves a word while it lasts.
        if (!announced)
            std::cerr << "Waiting up to " << Seconds(limit) << " for " << Describe(port) << ", held by "
                      << DescribePortHolders(port) << std::endl;
        announced = true;
        std::this_thread::sleep_for(PollPeriod);
    }
    return testing::AssertionSuccess();
}

}
