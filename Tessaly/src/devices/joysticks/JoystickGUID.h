#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tessaly
{

// A joystick's identity, the same from one run of the program to the next. Ordered bytewise,
// first byte most significant.
struct JoystickGUID
{
    static constexpr size_t TextLength = 32;

    std::array<uint8_t, 16> Bytes{};

    JoystickGUID() = default;
    explicit JoystickGUID(const std::array<uint8_t, 16>& bytes) : Bytes(bytes) {}
    // Text that does not parse gives the all-zero identity, after a log line.
    explicit JoystickGUID(std::string_view text);

    // 32 hexadecimal digits, two per byte, byte 0 first; nothing, after a log line, otherwise.
    static std::optional<JoystickGUID> Parse(std::string_view text);

    // Lower-case digits, no separators.
    std::string ToString() const;

    auto operator<=>(const JoystickGUID& other) const = default;
};

}
