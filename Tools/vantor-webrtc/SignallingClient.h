#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Tessaly::WebRTC
{

// The streamer's WebSocket connection to the signalling server (ws://host:port/path). It
// connects on its own thread and reconnects while the server is not up or after the connection
// drops. A server still starting refuses the first attempts: those are retries, and only a
// connection that has not come within the retry time is an error. Queued text messages are sent one per 10 ms pass; a message taken off the queue while
// the connection is not open is lost.
class SignallingClient
{
public:
    struct Callbacks
    {
        std::function<void(const std::string& text)> OnMessage;
        std::function<void()> OnConnected;
        // A failed attempt while the connection may still come (within the retry time of the
        // start or of a drop, or after that time was reported).
        std::function<void(const std::string& reason)> OnRetry;
        // A dropped connection, or the first failed attempt past the retry time; the client
        // keeps trying.
        std::function<void(const std::string& reason)> OnError;
    };

    // A URL that is not ws://host:port/path is reported through OnError, and Start then starts
    // nothing.
    SignallingClient(const std::string& url, Callbacks callbacks, std::chrono::milliseconds retryTime);
    // Closes with the normal-closure code and joins the thread.
    ~SignallingClient();

    SignallingClient(const SignallingClient&) = delete;
    SignallingClient& operator=(const SignallingClient&) = delete;

    // Starts the connection thread, on which the callbacks run. Apart from the constructor, so
    // that the owner has stored the client before its first callback.
    void Start();
    void QueueMessage(const std::string& text);
    // Normal closure (1000); ends the thread. Safe to call more than once.
    void Close();

private:
    class Session;

    std::mutex QueueLock;
    std::deque<std::string> OutgoingMessages;
    std::unique_ptr<Session> Connection;
    std::thread Thread;
};

}
