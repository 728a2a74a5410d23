#pragma once

#include <atomic>
#include <filesystem>
#include <thread>

namespace TessalyTest
{

// Opens the pipe for writing whenever a reader waits on it, so a read that would block on
// the pipe gets an empty file instead, and its test fails rather than hangs.
class PipeUnblocker
{
public:
    explicit PipeUnblocker(const std::filesystem::path& pipe);
    ~PipeUnblocker();
    PipeUnblocker(const PipeUnblocker&) = delete;
    PipeUnblocker& operator=(const PipeUnblocker&) = delete;

private:
    std::atomic<bool> done{false};
    std::thread thread;
};

}
