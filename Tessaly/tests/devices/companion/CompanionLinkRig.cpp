/*
 * Runs the companion link's server inside a test and checks what passes through it. Start opens
 * the server, and PumpUntil then polls it on the calling thread, collecting user packages until
 * the caller's condition holds. PatternPayload and IsPatternPackage share one byte pattern, so a
 * received package can be checked without keeping the sent one. PingForReply works apart from the
 * rig, through a UDP socket of its own.
 */
#include "devices/companion/CompanionLinkRig.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "devices/companion/raknet/RakNetWire.h"

namespace TessalyTest
{

using namespace Tessaly;

CompanionLinkRig::CompanionLinkRig() : Network(Host, CompanionLinkOptions{0, std::chrono::milliseconds(1500)})
{
    Settings.Port = 0;
}

bool CompanionLinkRig::Start(const CompanionLinkAccess& access)
{
    return Network.Startup(Settings, access);
}

bool CompanionLinkRig::PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        const uint8_t* data = nullptr;
        uint8_t type = 0;
        uint32_t length = 0;
        bool any = false;
        // Drains all waiting updates before the condition is tested again. An update without data
        // still counts as work and skips the sleep.
        while (Network.Update(data, type, length))
        {
            any = true;
            if (data)
                Packages.emplace_back(data, data + length);
        }
        if (!any)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<uint8_t> PatternPayload(size_t size)
{
    std::vector<uint8_t> payload(size);
    // The cast keeps the low byte: i = 8 gives 255 and i = 9 gives 286, stored as 30.
    for (size_t i = 0; i < size; ++i)
        payload[i] = static_cast<uint8_t>(i * 31 + 7);
    return payload;
}

bool IsPatternPackage(const std::vector<uint8_t>& package, size_t size)
{
    if (package.size() != size + 1)
        return false;
    const std::vector<uint8_t> expected = PatternPayload(size);
    return std::memcmp(package.data() + 1, expected.data(), size) == 0;
}

std::vector<uint8_t> PingForReply(uint16_t port)
{
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<uint8_t> ping;
    RakNet::ByteWriter writer(ping);
    writer.U8(RakNet::Id::UnconnectedPing);
    writer.U64(1234);
    writer.Magic();
    writer.U64(42);
    std::vector<uint8_t> reply;
    // UDP may lose the ping or the pong, so up to 20 are sent, about two seconds in all.
    for (int attempt = 0; attempt < 20 && reply.empty(); ++attempt)
    {
        sendto(handle, ping.data(), ping.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
        pollfd watched{handle, POLLIN, 0};
        if (poll(&watched, 1, 100) <= 0)
            continue;
        std::vector<uint8_t> buffer(2048);
        const ssize_t size = recv(handle, buffer.data(), buffer.size(), 0);
        constexpr size_t header = 1 + 8 + 8 + sizeof RakNet::OfflineMagic;
        // The signed cast matters: a failed recv returns -1, which would pass as a huge number in
        // an unsigned comparison.
        if (size >= static_cast<ssize_t>(header) && buffer[0] == RakNet::Id::UnconnectedPong)
            reply.assign(buffer.begin() + header, buffer.begin() + size);
    }
    close(handle);
    return reply;
}

}
