/*
 * Relays datagrams on a thread of its own between two loopback sockets: the front one takes the
 * client's traffic, the back one exchanges it with the target. A seeded random draw decides which
 * datagrams are lost, and counters keep the tally. Replies go to whichever client address sent
 * last. The destructor stops the thread before closing the sockets it uses.
 */
#include "support/UdpRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <vector>

namespace TessalyTest
{

namespace
{

int LoopbackSocket(uint16_t port)
{
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return handle;
}

}

UdpRelay::UdpRelay(uint16_t targetPort, double dropShare, uint32_t seed)
    : Front(LoopbackSocket(0)), Back(LoopbackSocket(0))
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // Port 0 let the system choose, so the chosen number is read back here.
    getsockname(Front, reinterpret_cast<sockaddr*>(&address), &length);
    FrontPort = ntohs(address.sin_port);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(targetPort);
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A connected UDP socket receives only from this target and needs no address in send.
    connect(Back, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    Thread = std::thread(&UdpRelay::Run, this, dropShare, seed);
}

UdpRelay::~UdpRelay()
{
    Stopping = true;
    Thread.join();
    close(Front);
    close(Back);
}

void UdpRelay::Run(double dropShare, uint32_t seed)
{
    std::mt19937 random(seed);
    std::bernoulli_distribution drop(dropShare);
    // 64 KiB holds the largest UDP payload, so none is cut short.
    std::vector<uint8_t> buffer(1 << 16);
    sockaddr_in client{};
    bool haveClient = false;
    pollfd watched[2] = {{Front, POLLIN, 0}, {Back, POLLIN, 0}};
    while (!Stopping)
    {
        // The 10 ms limit lets an idle relay notice Stopping.
        if (poll(watched, 2, 10) <= 0)
            continue;
        if (watched[0].revents & POLLIN)
        {
            // recvfrom overwrites the length, so it is set again each time.
            socklen_t length = sizeof client;
            const ssize_t size =
                recvfrom(Front, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&client), &length);
            if (size >= 0)
                haveClient = true;
            if (size > 0 && !drop(random))
            {
                send(Back, buffer.data(), static_cast<size_t>(size), 0);
                ++PassedCount;
            }
            else if (size > 0)
                ++DroppedCount;
        }
        if (watched[1].revents & POLLIN)
        {
            const ssize_t size = recv(Back, buffer.data(), buffer.size(), 0);
            // Without a client yet there is no address to reply to, so the datagram counts as
            // dropped.
            if (size > 0 && haveClient && !drop(random))
            {
                sendto(Front, buffer.data(), static_cast<size_t>(size), 0, reinterpret_cast<const sockaddr*>(&client),
                       sizeof client);
                ++PassedCount;
            }
            else if (size > 0)
                ++DroppedCount;
        }
    }
}

}
