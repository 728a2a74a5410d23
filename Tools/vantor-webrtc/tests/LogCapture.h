#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Tessaly::WebRTC::Tests
{

// Takes the process's log lines for the life of a test.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();

    // How many lines so far contain the text.
    size_t Count(const std::string& text) const;
    // True once a line with the text has been logged at the level; false after the timeout.
    bool WaitFor(uint8_t level, const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(30)) const;
    // True once at least `count` lines, at any level, contain the text; false after the timeout.
    bool WaitForCount(const std::string& text, size_t count, std::chrono::seconds timeout = std::chrono::seconds(30)) const;
    // Every line, for a failure message.
    std::string All() const;

private:
    struct Line
    {
        uint8_t Level;
        std::string Text;
    };

    // With Lock held.
    size_t CountLocked(const std::string& text) const;

    mutable std::mutex Lock;
    mutable std::condition_variable Logged;
    std::vector<Line> Lines;
};

}
