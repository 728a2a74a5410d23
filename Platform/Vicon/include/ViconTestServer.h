#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "LoopbackTcpServer.h"
#include "ViconWire.h"

// A motion-capture server for tests: takes one client at a time at a free port on 127.0.0.1
// and pushes it the frames it is given.
class ViconTestServer
{
public:
    uint16_t Port() const { return Server.Port(); }
    // "127.0.0.1:<port>", as the settings name the host.
    std::string HostName() const { return "127.0.0.1:" + std::to_string(Server.Port()); }
    // Until a client connects that no earlier call has seen.
    bool WaitForClient(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return Server.WaitForClient(timeout);
    }
    // False when no client is there to take it.
    bool SendFrame(const ViconWire::Frame& frame) { return Server.Send(ViconWire::EncodeFrame(frame)); }
    // Closes the connection, as a server that goes away.
    void DropClient() { Server.DropClient(); }

private:
    StandInNet::LoopbackTcpServer Server;
};
