#pragma once

#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devices/companion/raknet/RakNetConnection.h"

namespace TessalyTest
{

// A bare RakNet client on the core's own reliability layer: the handshake with an optional
// password, then reliable ordered messages both ways. For what raknet-native cannot do.
class RakNetTestClient
{
public:
    RakNetTestClient();
    ~RakNetTestClient();
    RakNetTestClient(const RakNetTestClient&) = delete;
    RakNetTestClient& operator=(const RakNetTestClient&) = delete;

    // True once the server accepted the connection request.
    bool Connect(uint16_t port, const std::string& password, std::chrono::milliseconds timeout);
    void Send(const std::vector<uint8_t>& message);
    // Works the socket for the time; messages received are kept.
    void Run(std::chrono::milliseconds time);
    const std::vector<std::vector<uint8_t>>& Received() const { return Messages; }

private:
    bool Exchange(const std::vector<uint8_t>& request, uint8_t replyId, std::vector<uint8_t>& reply);
    void Flush();

    int Socket = -1;
    sockaddr_in Server{};
    std::unique_ptr<Tessaly::RakNet::RakNetConnection> Link;
    std::vector<std::vector<uint8_t>> Messages;
};

}
