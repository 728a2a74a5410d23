#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "devices/remote/ListenOptions.h"
#include "devices/remote/UdpReceiveSocket.h"

namespace Tessaly
{

// A bound UDP socket and the thread that hands each datagram from an allowed sender to a
// handler. Datagrams longer than the capacity are dropped whole, and a receive error never
// ends the thread while the listener counts as running. Stop works from any thread, the
// receive thread's own included (a callback fired by a handler may stop its listener), and
// never waits for a handler that is running: that one may be in a host hook that waits for the
// core lock the stopping thread holds.
class UdpListener
{
public:
    // The datagram, and the flag to give LockCoreWhile.
    using Handler = std::function<void(std::span<const uint8_t>, const std::atomic<bool>&)>;

    explicit UdpListener(size_t capacity) : Capacity(capacity) {}
    UdpListener(const UdpListener&) = delete;
    UdpListener& operator=(const UdpListener&) = delete;
    ~UdpListener();

    // Opens the socket and starts the thread; the caller refuses a start while running.
    UdpReceiveSocket::OpenResult Start(int32_t port, ListenOptions options, Handler handler);
    // Wakes and joins the thread (a thread inside its handler is left to end after it) and
    // closes the socket, so the port is free when it returns. False with errno in error when the
    // socket would not shut down; it is closed all the same.
    bool Stop(int& error);
    bool IsRunning() const { return Current != nullptr && Current->Running; }

private:
    // One start's flag and socket; the thread keeps its own share, so a thread left to end after
    // a stop from inside its handler never sees a later start's state.
    struct Run
    {
        std::atomic<bool> Running{true};
        std::atomic<bool> Handling{false};
        std::atomic<bool> Finished{false};
        UdpReceiveSocket Socket;
        SenderAllowList Senders;
        Handler Handle;
    };

    static void Receive(std::shared_ptr<Run> run, size_t capacity);
    // Joins the threads left to end by themselves that have ended.
    void JoinFinished();

    const size_t Capacity;
    std::thread ReceiveThread;
    std::shared_ptr<Run> Current;
    // Threads a stop did not wait for, joined once they ended and at the latest on destruction.
    std::vector<std::pair<std::thread, std::shared_ptr<Run>>> Ending;
};

}
