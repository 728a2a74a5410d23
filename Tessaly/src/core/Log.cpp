#include "core/Log.h"

#include <cstdio>

namespace Tessaly
{

std::string FormatLogLine(const char* function, const char* file, int line, std::string_view message)
{
    std::string text;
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

std::string EscapeControlCharacters(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\')
            escaped += "\\\\";
        else if (byte < 0x20 || byte == 0x7F)
        {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            escaped += code;
        }
        else
            escaped += c;
    }
    return escaped;
}

}
