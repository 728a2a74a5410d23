#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "LoopbackTcpServer.h"
#include "StandInNet.h"
#include "ViconWire.h"

// A motion-capture server for tests: takes one client at a time at a free port on 127.0.0.1
// and pushes it the frames it is given; with a multicast address configured it also transmits
// each frame on that group, through 127.0.0.1, whether a client asked for it or not.
class ViconTestServer
{
public:
    ViconTestServer() = default;
    // "group:port"; see Transmitting for whether the group could be had.
    explicit ViconTestServer(const std::string& multicastAddress);

    uint16_t Port() const { return Server.Port(); }
    // "127.0.0.1:<port>", as the settings name the host.
    std::string HostName() const { return "127.0.0.1:" + std::to_string(Server.Port()); }
    bool Transmitting() const { return Transmitter.Valid(); }
    // Until a client connects that no earlier call has seen.
    bool WaitForClient(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return Server.WaitForClient(timeout);
    }
    // False when neither a client nor the group took it.
    bool SendFrame(const ViconWire::Frame& frame);
    // Closes the connection, as a server that goes away.
    void DropClient() { Server.DropClient(); }

private:
    StandInNet::LoopbackTcpServer Server;
    StandInNet::UniqueFd Transmitter;
    sockaddr_in Group{};
};
