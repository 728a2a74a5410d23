#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace TessalyTest
{

// Connections to a RakNet server that are opened and never finished: one socket each, bound
// to the given local address (any 127.x.y.z works on the loopback), each with a GUID of its own.
class HalfOpenFlood
{
public:
    HalfOpenFlood(uint16_t serverPort, const std::string& localAddress, size_t count);
    ~HalfOpenFlood();
    HalfOpenFlood(const HalfOpenFlood&) = delete;
    HalfOpenFlood& operator=(const HalfOpenFlood&) = delete;

    // Opens each connection in turn, oldest first; how many the server answered.
    size_t Open();
    // Opens them all again and again, as a sender that never stops, until the flood ends.
    void KeepOpening(std::chrono::milliseconds interval);
    // Sends a connection request on each connection. The server acknowledges or answers it on
    // the connections it still knows, and ignores it on the others.
    void AskToConnect();
    // The positions, in opening order, of the connections that got anything since.
    std::vector<size_t> Answered();

private:
    void SendOpenRequest(size_t index) const;

    const uint16_t ServerPort;
    uint64_t GuidBase = 0;
    std::vector<int> Sockets;
    std::atomic<bool> Stopping{false};
    std::thread Opener;
};

}
