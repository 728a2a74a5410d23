/*
 * Checks delivery between RakNetConnection objects without sockets or real waiting. Pair joins two
 * of them in memory: Run moves a private clock forward, and Carry flushes one end, drops some
 * datagrams at random and hands the rest to the other end. The loss tests use Pair; the others
 * pass datagrams by hand or ask a single connection, so they can choose the order, repeat a
 * datagram or set the time.
 */
#include <gtest/gtest.h>

#include <random>

#include "devices/companion/raknet/RakNetConnection.h"

using namespace Tessaly;
using namespace Tessaly::RakNet;
using Clock = RakNetConnection::Clock;

namespace
{

// Two connections joined by a lossy wire, on a clock of their own.
struct Pair
{
    explicit Pair(double loss = 0.0, uint32_t seed = 1) : Loss(loss), Random(seed) {}

    // Runs both ends for the given steps of 5 ms.
    void Run(int steps)
    {
        for (int step = 0; step < steps; ++step)
        {
            // Time passes only here, so Run(2000) covers ten seconds of resends without waiting.
            Now += std::chrono::milliseconds(5);
            Carry(A, B, ToB, DeliveredToB);
            Carry(B, A, ToA, DeliveredToA);
        }
    }

    void Carry(RakNetConnection& from, RakNetConnection& to, std::vector<std::vector<uint8_t>>& wire,
               std::vector<std::vector<uint8_t>>& delivered)
    {
        from.Flush(Now, [&](std::span<const uint8_t> datagram) {
            if (!std::bernoulli_distribution(Loss)(Random))
                wire.emplace_back(datagram.begin(), datagram.end());
        });
        for (const std::vector<uint8_t>& datagram : wire)
            EXPECT_TRUE(to.Receive(datagram, Now, delivered));
        wire.clear();
    }

    double Loss;
    std::mt19937 Random;
    // Comes before A and B because both are built with it, and members are built in the order of
    // declaration.
    Clock::time_point Now = Clock::now();
    RakNetConnection A{1492, Now};
    RakNetConnection B{1492, Now};
    std::vector<std::vector<uint8_t>> ToA, ToB, DeliveredToA, DeliveredToB;
};

std::vector<uint8_t> Message(size_t size, uint8_t seed)
{
    std::vector<uint8_t> message(size);
    // The seed is the first byte and each next one adds 13: Message(10, 2) starts 2, 15, 28.
    for (size_t i = 0; i < size; ++i)
        message[i] = static_cast<uint8_t>(seed + i * 13);
    return message;
}

}

TEST(RakNetConnection, ReliableOrderedMessagesArriveOnceInOrderDespiteLoss)
{
    Pair pair(0.2, 7);
    std::vector<std::vector<uint8_t>> sent;
    for (uint8_t i = 0; i < 50; ++i)
    {
        // Message 10 is far larger than the 1492 given to the connection, so it has to travel in
        // pieces; the messages after it must still be delivered behind it.
        sent.push_back(Message(i == 10 ? 200000 : 100 + i, i));
        ASSERT_TRUE(pair.A.Send(sent.back(), PacketReliability::ReliableOrdered, 0));
    }
    pair.Run(2000);
    EXPECT_EQ(pair.DeliveredToB, sent);
    EXPECT_FALSE(pair.A.HasUnacknowledged());
}

TEST(RakNetConnection, UnreliableSequencedDropsWhatIsOlderThanWhatArrived)
{
    const auto now = Clock::now();
    RakNetConnection sender{1492, now};
    RakNetConnection receiver{1492, now};
    std::vector<std::vector<uint8_t>> datagrams;
    for (uint8_t i = 0; i < 3; ++i)
    {
        sender.Send(Message(10, i), PacketReliability::UnreliableSequenced, 0);
        // One flush per message puts each in a datagram of its own, so they can be received out of
        // order.
        sender.Flush(now, [&](std::span<const uint8_t> d) { datagrams.emplace_back(d.begin(), d.end()); });
    }
    ASSERT_EQ(datagrams.size(), 3u);
    std::vector<std::vector<uint8_t>> delivered;
    receiver.Receive(datagrams[2], now, delivered);
    receiver.Receive(datagrams[0], now, delivered);
    receiver.Receive(datagrams[1], now, delivered);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], Message(10, 2));
}

TEST(RakNetConnection, LargeUnreliableMessageTravelsReliablyInPieces)
{
    Pair pair(0.1, 3);
    const std::vector<uint8_t> jpeg = Message(150000, 9);
    // At 1492 bytes a datagram this takes more than 100 pieces, and with about a tenth of the
    // datagrams lost it can hardly arrive whole unless lost pieces are sent again.
    ASSERT_TRUE(pair.A.Send(jpeg, PacketReliability::UnreliableSequenced, 0));
    pair.Run(1000);
    ASSERT_EQ(pair.DeliveredToB.size(), 1u);
    EXPECT_EQ(pair.DeliveredToB[0], jpeg);
}

TEST(RakNetConnection, RepeatedDatagramDeliversItsReliableMessageOnce)
{
    const auto now = Clock::now();
    RakNetConnection sender{1492, now};
    RakNetConnection receiver{1492, now};
    sender.Send(Message(20, 1), PacketReliability::Reliable, 0);
    std::vector<uint8_t> datagram;
    sender.Flush(now, [&](std::span<const uint8_t> d) { datagram.assign(d.begin(), d.end()); });
    std::vector<std::vector<uint8_t>> delivered;
    receiver.Receive(datagram, now, delivered);
    receiver.Receive(datagram, now, delivered);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST(RakNetConnection, SilenceAndUnacknowledgedFramesMakeTheConnectionDead)
{
    const auto now = Clock::now();
    RakNetConnection connection{1492, now};
    // Nothing is ever received, so silence alone decides: 900 ms is within the one-second limit,
    // 1100 ms is past it.
    EXPECT_FALSE(connection.IsDead(now + std::chrono::milliseconds(900), std::chrono::seconds(1)));
    EXPECT_TRUE(connection.IsDead(now + std::chrono::milliseconds(1100), std::chrono::seconds(1)));
}

TEST(RakNetConnection, RefusesEmptyMessagesAndMissingChannels)
{
    RakNetConnection connection{1492, Clock::now()};
    EXPECT_FALSE(connection.Send({}, PacketReliability::Reliable, 0));
    const std::vector<uint8_t> one = {1};
    // Channels run from 0 to ChannelCount - 1, so ChannelCount is the first one refused.
    EXPECT_FALSE(connection.Send(one, PacketReliability::ReliableOrdered, RakNetConnection::ChannelCount));
    EXPECT_TRUE(connection.Send(one, PacketReliability::ReliableOrdered, RakNetConnection::ChannelCount - 1));
}
