/*
 * Builds the text of log lines and escapes text that is to go into one. FormatLogLine adds its
 * message unchanged, so a caller with text from outside passes it through EscapeControlCharacters
 * first. LogQueue also calls FormatLogLine with its mutex held, to word its notice of dropped
 * lines, so that function must not log anything itself.
 */
#include "core/Log.h"

#include <cstdio>

namespace Tessaly
{

std::string FormatLogLine(const char* function, const char* file, int line, std::string_view message)
{
    std::string text;
    // The 96 is spare room for the prefix; a longer one only makes the string grow.
    text.reserve(message.size() + 96);
    text += '[';
    text += function;
    text += "] ";
    text += file;
    text += ':';
    text += std::to_string(line);
    text += ": ";
    text += message;
    return text;
}

namespace
{

// The length of the well-formed UTF-8 sequence that starts at text[at]; 0 when none does there
// (a stray continuation byte, an overlong form, a surrogate, a cut sequence, above U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    // These bounds apply to the second byte alone. E0 80 is refused as overlong, ED A0 as a
    // surrogate, and F4 90 as above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    }
    // The size test stands before the reads of the second byte, so a sequence cut off by the end
    // of the text is never read past it.
    if (length == 0 || at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t index = at + 2; index < at + length; ++index)
        if ((byte(index) & 0xC0) != 0x80)
            return 0;
    return length;
}

void AppendEscaped(std::string& escaped, unsigned char byte)
{
    // Exactly four characters and the terminating zero: 0x1B gives \x1B.
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02X", byte);
    escaped += code;
}

}

std::string EscapeControlCharacters(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
    {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '\\')
            escaped += "\\\\";
        else if (byte < 0x20 || byte == 0x7F)
            AppendEscaped(escaped, byte);
        else if (byte >= 0x80)
        {
            if (const std::size_t length = Utf8SequenceLength(text, at))
            {
                escaped.append(text.substr(at, length));
                at += length;
                continue;
            }
            // Only this one byte is escaped and the next is examined afresh: E2 82 followed by A
            // becomes \xE2\x82A, which keeps the A.
            AppendEscaped(escaped, byte);
        }
        else
            escaped += text[at];
        ++at;
    }
    return escaped;
}

}
