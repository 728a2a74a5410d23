#include "devices/webrtc/link/ControlMessage.h"

namespace Tessaly::WebRTC
{

namespace
{

void AppendWord(std::string& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::optional<uint32_t> ReadWordPayload(std::string_view payload)
{
    if (payload.size() != 4)
        return std::nullopt;
    uint32_t value = 0;
    for (int index = 3; index >= 0; --index)
        value = (value << 8) | static_cast<uint8_t>(payload[index]);
    return value;
}

struct Encoder
{
    std::string& Bytes;

    void operator()(const ReadyMessage&) { Bytes.push_back(static_cast<char>(ControlKind::Ready)); }
    void operator()(const LogMessage& message)
    {
        Bytes.push_back(static_cast<char>(ControlKind::Log));
        Bytes.push_back(static_cast<char>(message.Level));
        Bytes.append(message.Text);
    }
    void operator()(const PeersMessage& message)
    {
        Bytes.push_back(static_cast<char>(ControlKind::Peers));
        AppendWord(Bytes, message.Count);
    }
    void operator()(const FrameReadyMessage& message)
    {
        Bytes.push_back(static_cast<char>(ControlKind::FrameReady));
        AppendWord(Bytes, message.Slot);
    }
    void operator()(const ShutdownMessage&) { Bytes.push_back(static_cast<char>(ControlKind::Shutdown)); }
};

}

std::string EncodeControlMessage(const ControlMessage& message)
{
    std::string bytes;
    std::visit(Encoder{bytes}, message);
    return bytes;
}

std::optional<ControlMessage> DecodeControlMessage(std::string_view bytes)
{
    if (bytes.empty())
        return std::nullopt;
    const std::string_view payload = bytes.substr(1);
    switch (static_cast<ControlKind>(bytes[0]))
    {
    case ControlKind::Ready:
        if (payload.empty())
            return ReadyMessage{};
        return std::nullopt;
    case ControlKind::Shutdown:
        if (payload.empty())
            return ShutdownMessage{};
        return std::nullopt;
    case ControlKind::Log:
    {
        if (payload.empty() || payload.size() - 1 > MaxLogTextBytes)
            return std::nullopt;
        const uint8_t level = static_cast<uint8_t>(payload[0]);
        if (level > MaxLogLevel)
            return std::nullopt;
        return LogMessage{level, std::string(payload.substr(1))};
    }
    case ControlKind::Peers:
        if (const std::optional<uint32_t> count = ReadWordPayload(payload))
            return PeersMessage{*count};
        return std::nullopt;
    case ControlKind::FrameReady:
        if (const std::optional<uint32_t> slot = ReadWordPayload(payload))
            return FrameReadyMessage{*slot};
        return std::nullopt;
    }
    return std::nullopt;
}

}
