#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tessaly
{

// A program the core starts and owns: in a process group of its own, with no descriptor of the
// core's but standard output and error and those handed to it (standard input reads nothing),
// and ended with its owner.
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False with the system's reason when the program could not be started. The handed
    // descriptors become the program's 3, 4, ... in that order; the caller keeps its own.
    bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments, std::string& error,
               const std::vector<int>& handedDescriptors = {});
    // Once it has ended, its group is ended too and it is reaped.
    bool IsRunning();
    pid_t Id() const { return Pid; }
    // The exit status (-1 for a signal) once it has ended within the timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // Gives the program the grace time to end by itself, then ends its whole group.
    void End(std::chrono::milliseconds grace = std::chrono::seconds(2));

private:
    pid_t Pid = 0;
    std::optional<int> ExitStatus;
};

}
