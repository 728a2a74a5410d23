#include "support/PortWait.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "support/PortHolders.h"

namespace TessalyTest
{

namespace
{

constexpr std::chrono::milliseconds PollPeriod{150};
constexpr const char* PortLocksHeldByParent = "VANTOR_TEST_PORT_LOCKS_HELD_BY_PARENT";

// Binds a socket as the system's own listener would, and lets it go at once.
bool CanBind(const NetworkPort& port)
{
    const bool udp = port.Protocol == PortProtocol::Udp;
    const int probe = ::socket(AF_INET, (udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port.Number);
    address.sin_addr.s_addr = htonl(udp ? INADDR_ANY : INADDR_LOOPBACK);
    // The tracker service reuses its address, so a closed connection's wait holds nothing.
    const int on = 1;
    if (!udp)
        ::setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const bool bound = ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return bound;
}

// The network namespace's number, so that runs in namespaces of their own, whose ports are their
// own, never wait for one another; empty where it cannot be read.
std::string NetworkNamespace()
{
    struct stat status{};
    if (::stat("/proc/self/ns/net", &status) != 0)
        return {};
    return std::to_string(status.st_ino);
}

// "pid 42 (ctest)", as the port's holders are named.
std::string ThisProcess()
{
    std::string command;
    std::getline(std::ifstream("/proc/self/comm"), command);
    return "pid " + std::to_string(::getpid()) + " (" + command + ")";
}

// Takes the port's lock in this network namespace for the rest of this process, so a case of
// another test run (or a bench) never takes the port between this one's wait and its bind, and
// writes this process into it for a waiter's message. ctest's resource locks order the cases of
// one run; each case is a process of its own, and its end frees the lock.
bool HoldNamespaceLock(const NetworkPort& port)
{
    if (std::getenv(PortLocksHeldByParent))
        return true;
    static std::mutex mutex;
    static std::map<std::filesystem::path, int> held;
    const std::lock_guard lock(mutex);
    const std::filesystem::path file = PortLockFile(port);
    if (held.count(file))
        return true;
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return true; // Without a lock file the bind check alone decides, as on a machine of one run.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(descriptor);
        return false;
    }
    const std::string holder = ThisProcess() + "\n";
    if (::ftruncate(descriptor, 0) != 0 || ::pwrite(descriptor, holder.data(), holder.size(), 0) != static_cast<ssize_t>(holder.size()))
        std::cerr << "Could not write this process into " << file.string() << std::endl;
    held.emplace(file, descriptor);
    return true;
}

// The process the lock file names as its holder, or "an unknown process" before it wrote itself in.
std::string LockHolder(const NetworkPort& port)
{
    std::string holder;
    std::getline(std::ifstream(PortLockFile(port)), holder);
    return holder.empty() ? "an unknown process" : holder;
}

std::string Seconds(std::chrono::milliseconds duration)
{
    std::ostringstream text;
    text << std::chrono::duration<double>(duration).count() << " s";
    return text.str();
}

}

void HandPortLocksToChildren(bool handed)
{
    if (handed)
        ::setenv(PortLocksHeldByParent, "1", 1);
    else
        ::unsetenv(PortLocksHeldByParent);
}

std::filesystem::path PortLockFile(const NetworkPort& port)
{
    const char* protocol = port.Protocol == PortProtocol::Udp ? "udp" : "tcp";
    const std::string space = NetworkNamespace();
    // Not the temporary folder: a run given a TMPDIR of its own still takes turns with the others.
    return std::filesystem::path("/tmp") /
           ("vantor-test-port-" + (space.empty() ? "" : "netns" + space + "-") + protocol + "-" + std::to_string(port.Number) + ".lock");
}

testing::AssertionResult WaitForFreePort(const NetworkPort& port, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool announced = false;
    while (!HoldNamespaceLock(port))
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return testing::AssertionFailure() << Describe(port) << " is still taken, after waiting " << Seconds(limit)
                                               << ", by another test run's case or bench: " << LockHolder(port) << " holds "
                                               << PortLockFile(port).string() << "; the port is held by " << DescribePortHolders(port);
        if (!announced)
            std::cerr << "Waiting up to " << Seconds(limit) << " for " << Describe(port) << ", taken by " << LockHolder(port)
                      << std::endl;
        announced = true;
        std::this_thread::sleep_for(PollPeriod);
    }
    while (!CanBind(port))
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return testing::AssertionFailure() << Describe(port) << " is still held, after waiting " << Seconds(limit)
                                               << " for it to be free, by " << DescribePortHolders(port);
        // A wait this long deserves a word while it lasts.
        if (!announced)
            std::cerr << "Waiting up to " << Seconds(limit) << " for " << Describe(port) << ", held by "
                      << DescribePortHolders(port) << std::endl;
        announced = true;
        std::this_thread::sleep_for(PollPeriod);
    }
    return testing::AssertionSuccess();
}

}
