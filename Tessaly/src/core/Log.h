#pragma once

#include <string>
#include <string_view>

#include "core/LogQueue.h"

namespace Tessaly
{

// "[" function "] " source path ":" line ": " message
std::string FormatLogLine(const char* function, const char* file, int line, std::string_view message);

// Text from outside made safe for a log line: control characters and the bytes of what is not
// well-formed UTF-8 as "\xHH", the backslash doubled, so what a sender wrote can neither steer a
// terminal nor pass for an escape.
std::string EscapeControlCharacters(std::string_view text);

}

// Builds the line at the call site (function, file and line of the caller) and queues it; a line
// above the most verbose level the host reads is not built at all.
#define TESSALY_LOG(level, message) TESSALY_LOG_AS(__func__, level, message)

// The same, under a function name of the caller's choice: where the name the log shows is not
// the C++ function's own.
#define TESSALY_LOG_AS(function, level, message) \
    do \
    { \
        if (::Tessaly::LogQueue::IsRead(level)) \
            ::Tessaly::LogQueue::Push(::Tessaly::FormatLogLine((function), __FILE__, __LINE__, (message)), (level)); \
    } while (false)
