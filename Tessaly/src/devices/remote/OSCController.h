#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "core/Callback.h"
#include "devices/remote/ListenOptions.h"
#include "devices/remote/OscMessage.h"
#include "devices/remote/UdpListener.h"

namespace Tessaly
{

// The OSC remote-control server: a UDP socket and a receive thread that carries out the twenty
// command addresses on the core. Bundles are only logged. Owned by Main for the process.
class OSCController
{
public:
    static constexpr size_t CommandCount = 20;
    static constexpr size_t DatagramCapacity = 2048;

    OSCController();
    OSCController(const OSCController&) = delete;
    OSCController& operator=(const OSCController&) = delete;
    ~OSCController();

    // Binds the port and starts the receive thread; refused while running or for a port outside
    // 0 to 65535.
    bool Startup(int32_t port, ListenOptions options);
    // Stops the thread and closes the socket; false when not running or the socket would not
    // shut down. Called on the receive thread itself (from a hook), it returns at once and the
    // thread ends after the hook.
    bool Shutdown();
    bool IsRunning() const { return Listener.IsRunning(); }

    // Carries out the command of a message whose address is in the table, under the core lock
    // the caller holds. Returns the host hook to call once that lock is released, if any.
    std::function<void()> ExecuteCommandForMessage(std::string_view address, OscMessage& message);
    // A received datagram: a bundle is logged, a command message carried out.
    void HandleDatagram(std::span<const uint8_t> datagram, const std::atomic<bool>& running);

    Callback<int32_t> OnSetZeroToZero;
    Callback<int32_t> OnSkipToFrameNumber;
    Callback<bool> OnLockCameraLocation;

private:
    UdpListener Listener{DatagramCapacity};
    const std::array<std::string_view, CommandCount> Addresses;
};

}
