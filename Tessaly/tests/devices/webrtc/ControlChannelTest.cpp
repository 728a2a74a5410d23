/*
 * Exercises the message channel between the core and another process, with both ends held by the
 * test. CreatePair() gives an open channel for one end and a bare descriptor for the other, which
 * a second ControlChannel takes over. Receive() returns nothing on a timeout, a bad datagram or a
 * closed end, and its flag tells the closed end from the other two.
 */
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "devices/webrtc/link/ControlChannel.h"

using namespace Tessaly::WebRTC;
using namespace std::chrono_literals;

namespace
{

struct ChannelPair
{
    ControlChannel Core;
    ControlChannel Process;

    ChannelPair()
    {
        std::string error;
        auto [core, processEnd] = ControlChannel::CreatePair(error);
        // Not a fatal assertion, because those return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(core.IsOpen()) << error;
        Core = std::move(core);
        Process = ControlChannel(processEnd);
    }
};

// Ten seconds only bound a failing run; a message that is already waiting is returned at once.
std::optional<ControlMessage> ReceiveOne(ControlChannel& channel, bool& closed)
{
    return channel.Receive(10s, closed);
}

}

TEST(ControlChannel, CarriesMessagesBothWays)
{
    ChannelPair pair;
    ASSERT_TRUE(pair.Process.Send(PeersMessage{2}));
    ASSERT_TRUE(pair.Core.Send(FrameReadyMessage{1}));
    bool closed = false;
    const auto atCore = ReceiveOne(pair.Core, closed);
    ASSERT_TRUE(atCore && std::holds_alternative<PeersMessage>(*atCore));
    EXPECT_EQ(std::get<PeersMessage>(*atCore).Count, 2u);
    const auto atProcess = ReceiveOne(pair.Process, closed);
    ASSERT_TRUE(atProcess && std::holds_alternative<FrameReadyMessage>(*atProcess));
    EXPECT_EQ(std::get<FrameReadyMessage>(*atProcess).Slot, 1u);
    EXPECT_FALSE(closed);
}

TEST(ControlChannel, NothingWithinTheTimeoutIsNotAClose)
{
    ChannelPair pair;
    // Starts as true to show that Receive() resets it.
    bool closed = true;
    EXPECT_FALSE(pair.Core.Receive(1ms, closed));
    EXPECT_FALSE(closed);
}

TEST(ControlChannel, SkipsMalformedAndOversizedDatagrams)
{
    // Written past the channel's own encoder, as a broken peer would.
    std::string error;
    auto [core, processEnd] = ControlChannel::CreatePair(error);
    const std::string unknown(1, '\x09');
    const std::string oversized(ControlChannel::MaxDatagramBytes + 10, '\x02');
    ASSERT_EQ(send(processEnd, unknown.data(), unknown.size(), 0), 1);
    ASSERT_EQ(send(processEnd, oversized.data(), oversized.size(), 0), static_cast<ssize_t>(oversized.size()));
    ControlChannel process(processEnd);
    ASSERT_TRUE(process.Send(ReadyMessage{}));
    bool closed = false;
    // Each bad datagram uses up one call and yields nothing, so the valid message comes with the
    // third.
    EXPECT_FALSE(core.Receive(10s, closed));
    EXPECT_FALSE(core.Receive(10s, closed));
    const auto ready = core.Receive(10s, closed);
    EXPECT_TRUE(ready && std::holds_alternative<ReadyMessage>(*ready));
    EXPECT_FALSE(closed);
}

TEST(ControlChannel, AGoneOtherEndIsSeenOnBothCalls)
{
    ChannelPair pair;
    // Replacing the channel with an empty one closes the descriptor it owned.
    pair.Process = ControlChannel();
    bool closed = false;
    EXPECT_FALSE(ReceiveOne(pair.Core, closed));
    EXPECT_TRUE(closed);
    // No SIGPIPE: the test process would die of it.
    EXPECT_FALSE(pair.Core.Send(ShutdownMessage{}));
}

TEST(ControlChannel, ShutdownWakesABlockedReader)
{
    ChannelPair pair;
    bool closed = false;
    std::thread reader([&] { ReceiveOne(pair.Core, closed); });
    // May run before or after the reader blocks; it must return either way. The flag is read only
    // after the join, so the threads never touch it together.
    pair.Core.ShutdownBoth();
    reader.join();
    EXPECT_TRUE(closed);
}
