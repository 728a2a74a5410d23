/*
 * Converts a joystick identity between its 16 bytes and 32 hexadecimal digits. Parsing checks the
 * length and then converts pair by pair, and a failure is logged and gives no value.
 */
#include "devices/joysticks/JoystickGUID.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/Log.h"

namespace Tessaly
{

namespace
{

// Logged under the identity's name, whichever way it is parsed.
void ReportUnparsable(const std::string& message)
{
    LogQueue::Push(FormatLogLine("JoystickGUID", __FILE__, __LINE__, message), Level::Error);
}

}

// Parse starts from the default constructor, not this one, so the delegation does not recurse.
JoystickGUID::JoystickGUID(std::string_view text) : JoystickGUID(Parse(text).value_or(JoystickGUID()))
{
}

std::optional<JoystickGUID> JoystickGUID::Parse(std::string_view text)
{
    // Checked before any indexing: the last pass of the loop reads characters 30 and 31.
    if (text.size() != TextLength)
    {
        ReportUnparsable("Illegal GUID string length of " + std::to_string(text.size()) + "! Must be 32!");
        return std::nullopt;
    }
    JoystickGUID guid;
    for (size_t index = 0; index < guid.Bytes.size(); ++index)
    {
        // Each pair on its own, as strtol reads it: leading digits of either case, none gives 0.
        const char pair[3] = {text[2 * index], text[2 * index + 1], '\0'};
        // strtol leaves errno alone on success, so a value left by an earlier call would look like
        // a failure here.
        errno = 0;
        const long value = std::strtol(pair, nullptr, 16);
        if (errno != 0)
        {
            ReportUnparsable("Illegal GUID string '" + std::string(text) + "' at index " + std::to_string(2 * index) +
                             " (" + pair + ") ! errno: " + std::to_string(errno));
            return std::nullopt;
        }
        guid.Bytes[index] = static_cast<uint8_t>(value);
    }
    return guid;
}

std::string JoystickGUID::ToString() const
{
    std::string text;
    text.reserve(TextLength);
    for (const uint8_t byte : Bytes)
    {
        // Two digits and the terminator. The padding in the format keeps 5 as 05, so each byte
        // stays at its place in the text.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned>(byte));
        text += digits;
    }
    return text;
}

}
