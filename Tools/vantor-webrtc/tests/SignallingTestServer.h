#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Tessaly::WebRTC::Tests
{

// Plays the signalling server for the streamer: a real WebSocket server on 127.0.0.1 that takes
// one connection at a time, records what the streamer sends and sends what the test asks.
class SignallingTestServer
{
public:
    // Port 0: any free port.
    explicit SignallingTestServer(uint16_t port = 0);
    ~SignallingTestServer();

    uint16_t Port() const { return BoundPort; }
    std::string StreamerUrl() const;

    void Send(const std::string& text);
    // The server's messages to the streamer: a client asks for the stream, a client answers.
    void SendRequest(const std::string& id);
    void SendAnswer(const std::string& id, const std::string& sdp);
    // The next text the streamer sent, or nullopt after the timeout.
    std::optional<std::string> NextMessage(std::chrono::seconds timeout = std::chrono::seconds(30));
    // The path the streamer asked for once it has connected, or nullopt after the timeout.
    std::optional<std::string> WaitForConnection(std::chrono::seconds timeout = std::chrono::seconds(30));
    // The close code the streamer closed with, or nullopt after the timeout or on a drop.
    std::optional<uint16_t> WaitForClose(std::chrono::seconds timeout = std::chrono::seconds(30));

    // A port nothing listens on right now, for a server started later.
    static uint16_t FreePort();

private:
    class Connection;

    std::mutex Lock;
    std::condition_variable Changed;
    std::deque<std::string> Received;
    std::optional<std::string> ConnectedPath;
    std::optional<uint16_t> CloseCode;
    bool Closed = false;
    uint16_t BoundPort = 0;
    std::unique_ptr<Connection> Io;
    std::thread Thread;
};

}
