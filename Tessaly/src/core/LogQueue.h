#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
// thread appends, and any number of threads may take from the front. A host that does not drain
// costs at most MaxHeldBytes: past it the oldest lines go, and the next line taken says how many.
class LogQueue
{
public:
    // Each line counts its text and its entry.
    static constexpr uint64_t MaxHeldBytes = uint64_t{4} << 20;

    enum class Taken
    {
        Nothing,
        TooLong,
        Line,
    };

    // The most verbose level the host reads: lines above it are neither made nor queued. Every
    // level until the host says otherwise.
    static void SetMostVerboseLevel(LogLevel level);
    static bool IsRead(LogLevel level);

    static void Push(const std::string& line, const LogLevel& level);
    static void EmplaceBack(std::string&& line, LogLevel level);
    static bool Front(LogEntry& entry);
    static void PopFront();
    // Moves the front line into entry when its text and a terminating zero fit into capacity
    // bytes; a longer line stays first. One step, so two takers never get the same line.
    static Taken TakeFront(uint64_t capacity, LogEntry& entry);
    static uint64_t HeldBytes();
    // Queues lines in their order, as one step, so no other thread's line falls between them; on
    // a thread with a hold they go to that hold.
    static void Release(std::vector<LogEntry>&& lines);
};

// While it lives, the lines its thread logs wait in it instead of the queue, so work spread over
// threads can be logged in the order its caller gives. Lines not taken are released when it ends.
class LogHold
{
public:
    LogHold();
    ~LogHold();
    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;

    std::vector<LogEntry> Take();

private:
    friend class LogQueue;
    std::vector<LogEntry> Lines;
    LogHold* Outer;
};

}
