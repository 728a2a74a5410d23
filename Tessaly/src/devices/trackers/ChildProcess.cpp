#include "devices/trackers/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace Tessaly
{

namespace
{

constexpr std::chrono::milliseconds PollPeriod{5};
constexpr std::chrono::seconds TermGrace{1};

// The spawn attributes and file actions, released however Start returns.
struct SpawnSetup
{
    posix_spawnattr_t Attributes;
    posix_spawn_file_actions_t Actions;

    SpawnSetup()
    {
        posix_spawnattr_init(&Attributes);
        posix_spawn_file_actions_init(&Actions);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&Actions);
        posix_spawnattr_destroy(&Attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// Copies of the handed descriptors above the numbers they are handed as, so no dup2 of the
// child overwrites a descriptor still to be handed, and none is handed onto itself (which would
// keep its close-on-exec flag). Closed in the parent however Start returns.
class HandOverCopies
{
public:
    HandOverCopies(const std::vector<int>& descriptors, std::string& error)
    {
        const int lowest = STDERR_FILENO + 1 + static_cast<int>(descriptors.size());
        for (int descriptor : descriptors)
        {
            const int copy = fcntl(descriptor, F_DUPFD_CLOEXEC, lowest);
            if (copy < 0)
            {
                error = std::strerror(errno);
                return;
            }
            Copies.push_back(copy);
        }
        Complete = true;
    }
    ~HandOverCopies()
    {
        for (int copy : Copies)
            close(copy);
    }
    HandOverCopies(const HandOverCopies&) = delete;
    HandOverCopies& operator=(const HandOverCopies&) = delete;

    bool Complete = false;
    std::vector<int> Copies;
};

}

ChildProcess::~ChildProcess()
{
    End();
}

bool ChildProcess::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         std::string& error, const std::vector<int>& handedDescriptors)
{
    End();
    const HandOverCopies handed(handedDescriptors, error);
    if (!handed.Complete)
        return false;
    SpawnSetup setup;
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD})
        sigaddset(&defaults, signal);
    posix_spawnattr_setflags(&setup.Attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&setup.Attributes, 0);
    posix_spawnattr_setsigmask(&setup.Attributes, &none);
    posix_spawnattr_setsigdefault(&setup.Attributes, &defaults);
    posix_spawn_file_actions_addopen(&setup.Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    int target = STDERR_FILENO + 1;
    for (int copy : handed.Copies)
        posix_spawn_file_actions_adddup2(&setup.Actions, copy, target++);
    // Whatever the host opened without close-on-exec stays with the host.
    posix_spawn_file_actions_addclosefrom_np(&setup.Actions, target);

    std::string path = program.string();
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int result = posix_spawn(&pid, path.c_str(), &setup.Actions, &setup.Attributes, argv.data(), environ);
    if (result != 0)
    {
        error = std::strerror(result);
        return false;
    }
    Pid = pid;
    ExitStatus.reset();
    return true;
}

// Looked at without reaping: until it is reaped, the ended program's id still names its group
// and cannot be taken by another process, so the group can be ended safely.
bool ChildProcess::IsRunning()
{
    if (Pid == 0)
        return false;
    siginfo_t info{};
    const int looked = waitid(P_PID, static_cast<id_t>(Pid), &info, WEXITED | WNOHANG | WNOWAIT);
    if (looked == 0 && info.si_pid == 0)
        return true;
    if (looked == 0)
    {
        // What the program started itself goes with it.
        killpg(Pid, SIGKILL);
        int status = 0;
        waitpid(Pid, &status, 0);
        ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Pid = 0;
    return false;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (IsRunning())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(PollPeriod);
    }
    return ExitStatus;
}

void ChildProcess::End(std::chrono::milliseconds grace)
{
    if (WaitForExit(grace) || !IsRunning())
        return;
    killpg(Pid, SIGTERM);
    if (WaitForExit(TermGrace) || !IsRunning())
        return;
    killpg(Pid, SIGKILL);
    WaitForExit(TermGrace);
}

}
