#include "core/LogQueue.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include "core/Log.h"

namespace Tessaly
{

namespace
{

uint64_t BytesOf(const LogEntry& entry)
{
    return entry.Text.size() + sizeof(LogEntry);
}

// Every operation runs with Mutex held.
struct Queue
{
    std::mutex Mutex;
    std::deque<LogEntry> Entries;
    uint64_t Bytes = 0;
    // Lines dropped since the last notice was put in front.
    uint64_t Dropped = 0;
    // The front entry is a notice of dropped lines: it stays first until it is taken.
    bool NoticeFirst = false;

    void Append(LogEntry&& entry)
    {
        Bytes += BytesOf(entry);
        Entries.push_back(std::move(entry));
        // The newest line and a waiting notice always stay.
        const size_t kept = NoticeFirst ? 2 : 1;
        while (Bytes > LogQueue::MaxHeldBytes && Entries.size() > kept)
        {
            const auto oldest = Entries.begin() + (NoticeFirst ? 1 : 0);
            Bytes -= BytesOf(*oldest);
            Entries.erase(oldest);
            ++Dropped;
        }
    }

    // Called before the front is read: the count is fixed in a line of its own there, so the
    // line read and the line taken next are the same.
    void PutNoticeFirst()
    {
        if (Dropped == 0 || NoticeFirst)
            return;
        LogEntry notice{FormatLogLine("LogQueue", __FILE__, __LINE__,
                                      "Dropped the " + std::to_string(Dropped) + " oldest log lines: at most " +
                                          std::to_string(LogQueue::MaxHeldBytes) +
                                          " bytes of lines wait for the host."),
                        Level::Warning};
        Bytes += BytesOf(notice);
        Entries.push_front(std::move(notice));
        Dropped = 0;
        NoticeFirst = true;
    }

    LogEntry TakeFirst()
    {
        LogEntry first = std::move(Entries.front());
        Entries.pop_front();
        Bytes -= BytesOf(first);
        NoticeFirst = false;
        return first;
    }
};

// Constructed on first use, so lines logged during any early call are kept.
Queue& TheQueue()
{
    static Queue queue;
    return queue;
}

}

namespace
{
// Read by every thread that logs, set by the host's thread.
std::atomic<LogLevel> MostVerboseLevel{Level::VeryVerbose};
}

void LogQueue::SetMostVerboseLevel(LogLevel level)
{
    MostVerboseLevel.store(level, std::memory_order_relaxed);
}

bool LogQueue::IsRead(LogLevel level)
{
    return level <= MostVerboseLevel.load(std::memory_order_relaxed);
}

namespace
{
// The innermost hold of this thread, if any.
thread_local LogHold* HoldHere = nullptr;
}

LogHold::LogHold() : Outer(HoldHere)
{
    HoldHere = this;
}

LogHold::~LogHold()
{
    HoldHere = Outer;
    LogQueue::Release(std::move(Lines));
}

std::vector<LogEntry> LogHold::Take()
{
    return std::exchange(Lines, {});
}

void LogQueue::Push(const std::string& line, const LogLevel& level)
{
    EmplaceBack(std::string(line), level);
}

void LogQueue::EmplaceBack(std::string&& line, LogLevel level)
{
    if (HoldHere)
    {
        HoldHere->Lines.push_back(LogEntry{std::move(line), level});
        return;
    }
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.Mutex);
    queue.Append(LogEntry{std::move(line), level});
}

void LogQueue::Release(std::vector<LogEntry>&& lines)
{
    if (lines.empty())
        return;
    if (HoldHere)
    {
        for (LogEntry& entry : lines)
            HoldHere->Lines.push_back(std::move(entry));
        return;
    }
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.Mutex);
    for (LogEntry& entry : lines)
        queue.Append(std::move(entry));
}

bool LogQueue::Front(LogEntry& entry)
{
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.Mutex);
    queue.PutNoticeFirst();
    if (queue.Entries.empty())
        return false;
    entry = queue.Entries.front();
    return true;
}

void LogQueue::PopFront()
{
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.Mutex);
    if (!queue.Entries.empty())
        queue.TakeFirst();
}

LogQueue::Taken LogQueue::TakeFront(uint64_t capacity, LogEntry& entry)
{
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.Mutex);
    queue.PutNoticeFirst();
    if (queue.Entries.empty())
        return Taken::Nothing;
    LogEntry& front = queue.Entries.front();
    if (capacity <= front.Text.size())
        return Taken::TooLong;
    entry = queue.TakeFirst();
    return Taken::Line;
}

uint64_t LogQueue::HeldBytes()
{
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.Mutex);
    return queue.Bytes;
}

}
