#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "devices/webrtc/link/ControlMessage.h"

namespace Tessaly::WebRTC
{

// One end of the local SEQPACKET socket between the core and its WebRTC process: a message a
// datagram. Send and Receive may run on different threads; the descriptor is closed with it.
class ControlChannel
{
public:
    static constexpr size_t MaxDatagramBytes = 65 * 1024;

    // This end, and the other end's descriptor (close-on-exec) for the child; on failure an
    // unopened channel, -1 and the system's reason.
    static std::pair<ControlChannel, int> CreatePair(std::string& error);

    ControlChannel() = default;
    explicit ControlChannel(int fd);
    ~ControlChannel();
    ControlChannel(ControlChannel&& other) noexcept;
    ControlChannel& operator=(ControlChannel&& other) noexcept;
    ControlChannel(const ControlChannel&) = delete;
    ControlChannel& operator=(const ControlChannel&) = delete;

    bool IsOpen() const { return Fd >= 0; }

    // False when the other end is gone (never a SIGPIPE) or the message is too long.
    bool Send(const ControlMessage& message);
    // The next message within the timeout. closed is set when the other end has gone or the
    // socket failed; a malformed datagram is consumed and gives nullopt.
    std::optional<ControlMessage> Receive(std::chrono::milliseconds timeout, bool& closed);
    // Wakes a reader blocked in Receive, which then reports closed.
    void ShutdownBoth();

private:
    int Fd = -1;
};

}
