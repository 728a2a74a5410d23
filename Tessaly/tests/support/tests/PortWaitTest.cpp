// The wait for a fixed port, against a port this process holds on 127.0.0.1 as another
// program would.
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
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

class PortWait : public testing::TestWithParam<PortProtocol>
{
protected:
    // The wait, its port's lock file removed at the end: the ports here are the system's picks.
    testing::AssertionResult WaitFor(const NetworkPort& port, std::chrono::milliseconds limit = PortWaitLimit)
    {
        {
            const std::lock_guard lock(WaitedMutex);
            Waited.push_back(port);
        }
        return WaitForFreePort(port, limit);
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

INSTANTIATE_TEST_SUITE_P(Protocols, PortWait, testing::Values(PortProtocol::Udp, PortProtocol::Tcp),
                         [](const auto& info) { return info.param == PortProtocol::Udp ? "Udp" : "Tcp"; });
