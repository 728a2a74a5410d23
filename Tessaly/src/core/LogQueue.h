#pragma once

#include <cstdint>
#include <string>

namespace Tessaly
{

using LogLevel = uint8_t;

namespace Level
{
constexpr LogLevel Error = 0;
constexpr LogLevel Warning = 1;
constexpr LogLevel Info = 2;
constexpr LogLevel Verbose = 3;
constexpr LogLevel VeryVerbose = 4;
}

struct LogEntry
{
    std::string Text;
    LogLevel Level = Level::Error;
};

// The one process-wide FIFO of finished log lines, drained by the host. Every
// thread appends, and any number of threads may take from the front.
class LogQueue
{
public:
    enum class Taken
    {
        Nothing,
        TooLong,
        Line,
    };

    static void Push(const std::string& line, const LogLevel& level);
    static void EmplaceBack(std::string&& line, LogLevel level);
    static bool Front(LogEntry& entry);
    static void PopFront();
    // Moves the front line into entry when its text and a terminating zero fit into capacity
    // bytes; a longer line stays first. One step, so two takers never get the same line.
    static Taken TakeFront(uint64_t capacity, LogEntry& entry);
};

}
