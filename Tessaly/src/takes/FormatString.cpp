/*
 * Formats printf-style arguments through a fixed stack buffer into a string.
 */
#include "takes/FormatString.h"

#include <cstdarg>
#include <cstdio>

namespace Tessaly
{

std::string FormatString(const char* format, ...)
{
    if (format == nullptr)
        return {};
    char buffer[4096];
    va_list values;
    va_start(values, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, values);
#pragma GCC diagnostic pop
    va_end(values);
    // A negative count means formatting failed; a count beyond the buffer still yields the cut
    // text.
    return written < 0 ? std::string() : std::string(buffer);
}

}
