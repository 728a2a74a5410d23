/*
 * Installs itself as the process's log sink and keeps each line under Lock, so tests can count
 * lines or block until one appears. Logging threads append and then notify; waiting tests check
 * the stored lines again on each wake-up.
 */
#include "LogCapture.h"

#include <algorithm>

#include "ProcessLog.h"

namespace Tessaly::WebRTC::Tests
{

LogCapture::LogCapture()
{
    SetLogSink([this](uint8_t level, const std::string& text) {
        {
            std::lock_guard lock(Lock);
            Lines.push_back({level, text});
        }
        Logged.notify_all();
    });
}

LogCapture::~LogCapture()
{
    // The sink captures `this`, so it has to go before the members do.
    SetLogSink(nullptr);
}

size_t LogCapture::Count(const std::string& text) const
{
    std::lock_guard lock(Lock);
    return CountLocked(text);
}

size_t LogCapture::CountLocked(const std::string& text) const
{
    return std::count_if(Lines.begin(), Lines.end(), [&](const Line& line) { return line.Text.find(text) != std::string::npos; });
}

bool LogCapture::WaitForCount(const std::string& text, size_t count, std::chrono::seconds timeout) const
{
    std::unique_lock lock(Lock);
    // The predicate runs with Lock held, so it calls CountLocked; Count would lock the same mutex
    // again.
    return Logged.wait_for(lock, timeout, [&] { return CountLocked(text) >= count; });
}

bool LogCapture::WaitFor(uint8_t level, const std::string& text, std::chrono::seconds timeout) const
{
    std::unique_lock lock(Lock);
    // The stored lines are tested before the first wait, so a line logged earlier counts too.
    return Logged.wait_for(lock, timeout, [&] {
        return std::any_of(Lines.begin(), Lines.end(),
                           [&](const Line& line) { return line.Level == level && line.Text.find(text) != std::string::npos; });
    });
}

std::string LogCapture::All() const
{
    std::lock_guard lock(Lock);
    std::string all;
    for (const Line& line : Lines)
        all += std::to_string(line.Level) + " " + line.Text + "\n";
    return all;
}

}
