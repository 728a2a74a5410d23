#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The messages between the core and its WebRTC process, one per datagram of the control
// channel: [kind u8] then the payload, little-endian. Shared by both sides, so it includes
// nothing but the standard library.
namespace Tessaly::WebRTC
{

enum class ControlKind : uint8_t
{
    Ready = 1,
    Log = 2,
    Peers = 3,
    FrameReady = 4,
    Shutdown = 5
};

// Process to core, once, after start-up.
struct ReadyMessage
{
};
// Process to core; Level is the core's log level (0 error .. 4 very verbose).
struct LogMessage
{
    uint8_t Level = 0;
    std::string Text;
};
// Process to core, whenever the number of client peers changes.
struct PeersMessage
{
    uint32_t Count = 0;
};
// Core to process: the slot holds a written frame.
struct FrameReadyMessage
{
    uint32_t Slot = 0;
};
// Core to process: close everything and exit 0.
struct ShutdownMessage
{
};

using ControlMessage = std::variant<ReadyMessage, LogMessage, PeersMessage, FrameReadyMessage, ShutdownMessage>;

inline constexpr uint8_t MaxLogLevel = 4;
inline constexpr size_t MaxLogTextBytes = 64 * 1024;

std::string EncodeControlMessage(const ControlMessage& message);
// nullopt for anything malformed: unknown kind, short or long payload, a log level past the
// last one, log text over 64 KiB.
std::optional<ControlMessage> DecodeControlMessage(std::string_view bytes);

}
