#include "core/Log.h"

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

}
