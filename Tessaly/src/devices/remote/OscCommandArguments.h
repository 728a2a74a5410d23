#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "devices/remote/OscMessage.h"

namespace Tessaly
{

// The arguments of the OSC commands, read by their type tags and converted to what the command
// needs: any of the four numeric tags where a number belongs. Each refusal logs one line that
// names the command and why, and the command then changes nothing. An argument the message
// leaves out reads as 0, false or an empty string.
std::optional<float> ReadFloatArgument(OscMessage& message);
// A whole number in the int32 range, whatever its numeric tag.
std::optional<int32_t> ReadInt32Argument(OscMessage& message);
std::optional<std::string_view> ReadTextArgument(OscMessage& message);
// T or F, or a number that locks unless it is 0. The lowercase 't' locks as well.
std::optional<bool> ReadLockArgument(OscMessage& message);

// Count arguments with one of the readers above; none as soon as one is refused.
template <size_t Count, typename Value>
std::optional<std::array<Value, Count>> ReadArguments(OscMessage& message,
                                                      std::optional<Value> (*read)(OscMessage&))
{
    std::array<Value, Count> values;
    for (Value& value : values)
    {
        const std::optional<Value> argument = read(message);
        if (!argument)
            return std::nullopt;
        value = *argument;
    }
    return values;
}

}
