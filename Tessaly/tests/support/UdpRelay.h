#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace TessalyTest
{

// Passes UDP datagrams between one client and a loopback port, dropping a seeded share of them
// in both directions.
class UdpRelay
{
public:
    UdpRelay(uint16_t targetPort, double dropShare, uint32_t seed);
    ~UdpRelay();
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    uint16_t Port() const { return FrontPort; }
    uint64_t Dropped() const { return DroppedCount; }
    uint64_t Passed() const { return PassedCount; }

private:
    void Run(double dropShare, uint32_t seed);

    int Front = -1; // faces the client
    int Back = -1;  // connected to the target
    uint16_t FrontPort = 0;
    std::atomic<bool> Stopping{false};
    std::atomic<uint64_t> DroppedCount{0};
    std::atomic<uint64_t> PassedCount{0};
    std::thread Thread;
};

}
