// Connections opened and never finished, as a sender that floods the server port makes them,
// against tablets that connect meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "devices/companion/CompanionLinkRig.h"
#include "support/HalfOpenFlood.h"
#include "support/RakNetTestClient.h"
#include "support/TabletProcess.h"

using namespace Tessaly;
using namespace TessalyTest;

namespace
{

constexpr size_t FloodSize = 40;
// Well inside the time the flood would hold a slot for: the link's timeout, renewed by the
// flood as long as it lasts.
constexpr auto Promptly = std::chrono::seconds(3);

std::vector<size_t> Positions(size_t from, size_t to)
{
    std::vector<size_t> positions(to - from);
    std::iota(positions.begin(), positions.end(), from);
    return positions;
}

}

TEST(CompanionLinkFlood, TabletConnectsPromptlyWhileHalfOpenConnectionsFlood)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start());
    HalfOpenFlood flood(rig.ServerPort(), "127.0.0.2", FloodSize);
    // More than the server has connection slots for.
    ASSERT_GE(flood.Open(), CompanionAppNetworkManager::MaxConnections);
    flood.KeepOpening(std::chrono::milliseconds(100));

    const auto start = std::chrono::steady_clock::now();
    TabletProcess tablet({"--port", std::to_string(rig.ServerPort()), "--role", "0", "--linger", "300", "--timeout",
                          "4000"});
    EXPECT_TRUE(rig.PumpUntil([&] { return rig.Network.GetRoleCount(0) == 1; }, Promptly));
    rig.PumpUntil([&] { return !tablet.IsRunning(); });
    const nlohmann::json result = tablet.Finish();
    ASSERT_TRUE(result.is_object());
    EXPECT_TRUE(result["connected"].get<bool>());
    EXPECT_LT(std::chrono::steady_clock::now() - start, Promptly + std::chrono::seconds(2));
}

TEST(CompanionLinkFlood, ClientWithThePairingSecretConnectsPromptlyWhileHalfOpenConnectionsFlood)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start({String(), String("table-7")}));
    HalfOpenFlood flood(rig.ServerPort(), "127.0.0.2", FloodSize);
    // More than the server has connection slots for.
    ASSERT_GE(flood.Open(), CompanionAppNetworkManager::MaxConnections);
    flood.KeepOpening(std::chrono::milliseconds(100));

    RakNetTestClient client;
    ASSERT_TRUE(client.Connect(rig.ServerPort(), "table-7", Promptly));
    EXPECT_TRUE(rig.PumpUntil(
        [&] {
            client.Run(std::chrono::milliseconds(5));
            return rig.Network.GetLinkState() == 2;
        },
        Promptly));
}

namespace
{

// The floods' connections still open, each flood's in opening order.
std::vector<std::vector<size_t>> StillOpen(const std::vector<HalfOpenFlood*>& floods)
{
    for (HalfOpenFlood* flood : floods)
        flood->AskToConnect();
    // Long enough for every answer on the loopback, well inside the link's timeout.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<std::vector<size_t>> open;
    for (HalfOpenFlood* flood : floods)
        open.push_back(flood->Answered());
    return open;
}

}

// One sender keeps only its newest few half-open; many senders together keep a bounded number,
// the newest.
TEST(CompanionLinkFlood, HalfOpenConnectionsAreBoundedPerAddressAndInAll)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start({String(), String("table-7")}));
    HalfOpenFlood one(rig.ServerPort(), "127.0.0.2", FloodSize);
    ASSERT_EQ(one.Open(), FloodSize);
    EXPECT_EQ(StillOpen({&one}), std::vector<std::vector<size_t>>{Positions(FloodSize - 8, FloodSize)});

    std::vector<std::unique_ptr<HalfOpenFlood>> senders;
    std::vector<HalfOpenFlood*> floods;
    for (int address = 3; address <= 11; ++address)
    {
        senders.push_back(std::make_unique<HalfOpenFlood>(rig.ServerPort(), "127.0.0." + std::to_string(address), 8));
        floods.push_back(senders.back().get());
        ASSERT_EQ(senders.back()->Open(), 8u);
    }
    // The first sender's were refused by the request above; of the 72 opened since, the oldest
    // 8 give way to the limit of 64.
    std::vector<std::vector<size_t>> expected(senders.size(), Positions(0, 8));
    expected.front().clear();
    EXPECT_EQ(StillOpen(floods), expected);
}
