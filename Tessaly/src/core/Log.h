#pragma once

#include <string>
#include <string_view>

#include "core/LogQueue.h"

namespace Tessaly
{

// "[" function "] " source path ":" line ": " message
std::string FormatLogLine(const char* function, const char* file, int line, std::string_view message);

}

// Builds the line at the call site (function, file and line of the caller) and queues it.
#define TESSALY_LOG(level, message) \
    ::Tessaly::LogQueue::Push(::Tessaly::FormatLogLine(__func__, __FILE__, __LINE__, (message)), (level))
