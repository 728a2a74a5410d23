#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tessaly
{

// What a capture datagram of the motion-capture application says: a capture started or
// stopped, with the capture's name (empty when it gives none).
struct ShogunCapture
{
    enum class Event
    {
        Start,
        Stop,
    };

    Event Kind = Event::Start;
    std::string Name;
};

// None for text that is no XML, or whose root is neither "CaptureStart" nor "CaptureStop".
std::optional<ShogunCapture> ParseShogunMessage(std::string_view text);

}
