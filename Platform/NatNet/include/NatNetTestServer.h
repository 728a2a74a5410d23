#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include <netinet/in.h>

#include "NatNetClient.h"
#include "StandInNet.h"

// A motion-capture server for tests: answers clients at a free command port on 127.0.0.1 and
// sends them the frames it is given.
class NatNetTestServer
{
public:
    NatNetTestServer();
    ~NatNetTestServer();
    NatNetTestServer(const NatNetTestServer&) = delete;
    NatNetTestServer& operator=(const NatNetTestServer&) = delete;

    uint16_t CommandPort() const { return Port; }
    // True once a client has connected (and not left), within the timeout.
    bool WaitForClient(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void SendFrame(double timestamp, const std::vector<sRigidBodyData>& bodies);

private:
    void Serve();

    StandInNet::UniqueFd Socket;
    uint16_t Port = 0;
    StandInNet::Wakeup Stop;
    std::mutex ClientsLock;
    std::condition_variable ClientsChanged;
    std::vector<sockaddr_in> Clients; // guarded by ClientsLock
    std::thread Server;
};
