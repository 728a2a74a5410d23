#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "devices/remote/ListenOptions.h"
#include "devices/remote/ShogunMessage.h"
#include "devices/remote/UdpListener.h"

namespace Tessaly
{

// Follows the motion-capture application's capture datagrams: a capture start starts a take
// under the capture's name, a capture stop stops it. Owned by Main for the process.
class ViconShogunListener
{
public:
    static constexpr size_t DatagramCapacity = 1024;

    // Refused while running.
    bool Startup(int32_t port, ListenOptions options);
    // Always true; logs its line even when it never started.
    bool Shutdown();
    bool IsRunning() const { return Listener.IsRunning(); }

    // A received datagram: its text up to the first zero byte, acted on under the core lock.
    void HandleDatagram(std::span<const uint8_t> datagram, const std::atomic<bool>& running);
    // What a capture message does to the core, under the core lock the caller holds.
    static void Follow(const ShogunCapture& capture);

private:
    int32_t Port = 30;
    UdpListener Listener{DatagramCapacity};
};

}
