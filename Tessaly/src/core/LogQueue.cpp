#include "core/LogQueue.h"

#include <deque>
#include <mutex>
#include <utility>

namespace Tessaly
{

namespace
{

struct Queue
{
    std::mutex Mutex;
    std::deque<LogEntry> Entries;
};

// Constructed on first use, so lines logged during any early call are kept.
Queue& TheQueue()
{
    static Queue queue;
    return queue;
}

}

void LogQueue::Push(const std::string& line, const LogLevel& level)
{
    LogEntry entry{line, level};
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.Mutex);
    queue.Entries.push_back(std::move(entry));
}

void LogQueue::EmplaceBack(std::string&& line, LogLevel level)
{
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.Mutex);
    queue.Entries.push_back(LogEntry{std::move(line), level});
}

bool LogQueue::Front(LogEntry& entry)
{
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.Mutex);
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
        queue.Entries.pop_front();
}

LogQueue::Taken LogQueue::TakeFront(uint64_t capacity, LogEntry& entry)
{
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.Mutex);
    if (queue.Entries.empty())
        return Taken::Nothing;
    LogEntry& front = queue.Entries.front();
    if (capacity <= front.Text.size())
        return Taken::TooLong;
    entry = std::move(front);
    queue.Entries.pop_front();
    return Taken::Line;
}

}
