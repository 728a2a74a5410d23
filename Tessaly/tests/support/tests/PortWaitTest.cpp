// The wait for a fixed port, against a port this process holds on 127.0.0.1 as another
// program would, and against its lock held by another process, in this network namespace or not.
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <mutex>
#include <vector>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/PortHolders.h"
#include "support/PortWait.h"

using namespace TessalyTest;
using testing::HasSubstr;

namespace
{

// A socket bound to a port the system picks, listening when it is TCP.
class HeldPort
{
public:
    explicit HeldPort(PortProtocol protocol)
        : Socket(::socket(AF_INET, (protocol == PortProtocol::Udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        if (protocol == PortProtocol::Tcp)
            ::listen(Socket, 1);
        ::getsockname(Socket, reinterpret_cast<sockaddr*>(&address), &length);
        Port = {protocol, ntohs(address.sin_port)};
    }
    ~HeldPort() { Release(); }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    void Release()
    {
        if (Socket >= 0)
            ::close(Socket);
        Socket = -1;
    }

    int Socket;
    NetworkPort Port{};
};

// The kernel keeps at most 15 characters of a command's name.
std::string ThisProcess()
{
    return "pid " + std::to_string(::getpid()) + " (" + std::string(program_invocation_short_name).substr(0, 15) + ")";
}

// A process of its own, named "port-holder", that waits for the port as another test run's case
// does and holds its lock until this object goes.
class LockHoldingProcess
{
public:
    explicit LockHoldingProcess(const NetworkPort& port)
    {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        Pid = ::fork();
        if (Pid == 0)
        {
            ::close(ready[0]);
            ::close(release[1]);
            ::prctl(PR_SET_NAME, "port-holder");
            const char taken = WaitForFreePort(port, std::chrono::milliseconds(0)) ? 1 : 0;
            (void)!::write(ready[1], &taken, 1);
            char byte = 0;
            (void)!::read(release[0], &byte, 1); // until this object closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        Release = release[1];
        char taken = 0;
        Taken = Pid > 0 && ::read(ready[0], &taken, 1) == 1 && taken == 1;
        ::close(ready[0]);
    }
    ~LockHoldingProcess()
    {
        ::close(Release);
        if (Pid > 0)
            ::waitpid(Pid, nullptr, 0);
    }
    LockHoldingProcess(const LockHoldingProcess&) = delete;
    LockHoldingProcess& operator=(const LockHoldingProcess&) = delete;

    pid_t Pid = -1;
    bool Taken = false;

private:
    int Release = -1;
};

// A port the system picked and let go.
NetworkPort FreedPort(PortProtocol protocol)
{
    const HeldPort held(protocol);
    return held.Port;
}

class PortWait : public testing::TestWithParam<PortProtocol>
{
protected:
    // The wait, its port's lock file removed at the end: the ports here are the system's picks.
    testing::AssertionResult WaitFor(const NetworkPort& port, std::chrono::milliseconds limit = PortWaitLimit)
    {
        RemoveLockFileAtEnd(port);
        return WaitForFreePort(port, limit);
    }

    void RemoveLockFileAtEnd(const NetworkPort& port)
    {
        const std::lock_guard lock(WaitedMutex);
        Waited.push_back(port);
    }

    void TearDown() override
    {
        for (const NetworkPort& port : Waited)
            std::filesystem::remove(PortLockFile(port));
    }

private:
    std::mutex WaitedMutex;
    std::vector<NetworkPort> Waited;
};

}

TEST_P(PortWait, AHeldPortFailsNamingItAndThisProcessAsItsHolder)
{
    const HeldPort held(GetParam());
    ASSERT_NE(held.Port.Number, 0);

    const testing::AssertionResult result = WaitFor(held.Port, std::chrono::milliseconds(0));

    EXPECT_FALSE(result);
    EXPECT_THAT(result.message(), HasSubstr(Describe(held.Port) + " is still held"));
    EXPECT_THAT(result.message(), HasSubstr(ThisProcess()));
}

TEST_P(PortWait, ReturnsOnceTheHolderLetsGo)
{
    HeldPort held(GetParam());
    const NetworkPort port = held.Port;
    std::future<testing::AssertionResult> wait =
        std::async(std::launch::async, [this, port] { return WaitFor(port); });

    held.Release();

    EXPECT_TRUE(wait.get());
}

TEST_P(PortWait, APortNobodyHoldsHasAnUnknownHolder)
{
    NetworkPort port{};
    {
        const HeldPort held(GetParam());
        port = held.Port;
    }
    EXPECT_TRUE(FindPortHolders(port).empty());
    EXPECT_EQ(DescribePortHolders(port), "an unknown process");
}

TEST_P(PortWait, APortAnotherRunsCaseHasTakenIsWaitedForUntilItsLockIsFree)
{
    NetworkPort port{};
    {
        const HeldPort free(GetParam());
        port = free.Port;
    }
    // Another test run's case holds the port's lock, as its own open file.
    const int otherRun = ::open(PortLockFile(port).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(otherRun, 0);
    ASSERT_EQ(::flock(otherRun, LOCK_EX), 0);

    const testing::AssertionResult taken = WaitFor(port, std::chrono::milliseconds(0));
    EXPECT_FALSE(taken);
    EXPECT_THAT(taken.message(), HasSubstr(Describe(port) + " is still taken"));
    EXPECT_THAT(taken.message(), HasSubstr(PortLockFile(port).string()));

    std::future<testing::AssertionResult> wait = std::async(std::launch::async, [this, port] { return WaitFor(port); });
    ::close(otherRun);
    EXPECT_TRUE(wait.get());
}

TEST_P(PortWait, ALockTakenByAnotherProcessTimesOutNamingThatProcess)
{
    const NetworkPort port = FreedPort(GetParam());
    const LockHoldingProcess holder(port);
    ASSERT_TRUE(holder.Taken);

    const testing::AssertionResult taken = WaitFor(port, std::chrono::milliseconds(0));

    EXPECT_FALSE(taken);
    EXPECT_THAT(taken.message(), HasSubstr("pid " + std::to_string(holder.Pid) + " (port-holder) holds " + PortLockFile(port).string()));
}

// A run in a network namespace of its own has ports of its own, so another namespace's holder
// of the lock keeps it waiting for nothing.
TEST_P(PortWait, ALockHeldInAnotherNetworkNamespaceDoesNotKeepAWaitWaiting)
{
    const NetworkPort port = FreedPort(GetParam());
    RemoveLockFileAtEnd(port);
    const LockHoldingProcess holder(port);
    ASSERT_TRUE(holder.Taken);

    constexpr int NoNamespace = 2;
    const pid_t other = ::fork();
    if (other == 0)
    {
        if (::unshare(CLONE_NEWNET) != 0)
            ::_exit(NoNamespace);
        const bool free = WaitForFreePort(port, std::chrono::milliseconds(0));
        std::filesystem::remove(PortLockFile(port));
        ::_exit(free ? 0 : 1);
    }
    ASSERT_GT(other, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == NoNamespace)
        GTEST_SKIP() << "a network namespace of its own needs CAP_SYS_ADMIN";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the wait in another network namespace was kept waiting";
}

INSTANTIATE_TEST_SUITE_P(Protocols, PortWait, testing::Values(PortProtocol::Udp, PortProtocol::Tcp),
                         [](const auto& info) { return info.param == PortProtocol::Udp ? "Udp" : "Tcp"; });
