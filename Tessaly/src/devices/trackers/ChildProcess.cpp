#include "devices/trackers/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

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

}

ChildProcess::~ChildProcess()
{
    End();
}

bool ChildProcess::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         std::string& error)
{
    End();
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
    // Whatever the host opened without close-on-exec stays with the host.
    posix_spawn_file_actions_addclosefrom_np(&setup.Actions, STDERR_FILENO + 1);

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
