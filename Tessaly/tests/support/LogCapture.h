#pragma once

#include <string>
#include <vector>

#include "core/LogQueue.h"

namespace TessalyTest
{

// Takes every waiting line out of the core's log queue.
std::vector<Tessaly::LogEntry> DrainLog();

// True when some drained line ends with the message at the level.
bool HasLine(const std::vector<Tessaly::LogEntry>& lines, const std::string& message, Tessaly::LogLevel level);

}
