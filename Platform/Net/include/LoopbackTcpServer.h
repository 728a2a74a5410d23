#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "StandInNet.h"

namespace StandInNet
{

// A TCP server on 127.0.0.1 for tests and benchmarks: takes one client at a time, sends it what
// it is given and keeps everything the client sends.
class LoopbackTcpServer
{
public:
    // Port 0 takes a free one; see Listening for whether the port could be had.
    explicit LoopbackTcpServer(uint16_t port = 0);
    ~LoopbackTcpServer();
    LoopbackTcpServer(const LoopbackTcpServer&) = delete;
    LoopbackTcpServer& operator=(const LoopbackTcpServer&) = delete;

    bool Listening() const { return Listener.Valid(); }
    uint16_t Port() const { return ListenPort; }

    // Until a client connects that no earlier call has seen.
    bool WaitForClient(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // False when no client is there to take it.
    bool Send(std::string_view bytes);
    // Closes the connection, as a server that goes away; returns once it is closed.
    void DropClient();

    // What the clients sent so far.
    std::string Received() const;
    // Until the client closed its end of the connection; what it sent.
    std::string WaitForClientClose(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    void Serve();

    UniqueFd Listener;
    uint16_t ListenPort = 0;
    Wakeup Stop;
    mutable std::mutex Lock;
    std::condition_variable Changed;
    UniqueFd Client;           // guarded by Lock; closed only by the serving thread
    bool ClientClosed = false; // guarded by Lock
    bool Dropping = false;     // guarded by Lock
    int Accepted = 0;          // guarded by Lock
    int Awaited = 0;           // guarded by Lock
    std::string Bytes;        // guarded by Lock
    std::thread Server;
};

}
