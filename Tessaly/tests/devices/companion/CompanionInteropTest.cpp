// The companion link against a real RakNet peer: the tablet script on raknet-native.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "devices/companion/CompanionLinkRig.h"
#include "support/HexBytes.h"
#include "support/LogCapture.h"
#include "support/RakNetTestClient.h"
#include "support/TabletProcess.h"
#include "support/UdpRelay.h"

using namespace Tessaly;
using namespace TessalyTest;

namespace
{

constexpr size_t BigSize = 200000;
constexpr uint8_t ServerBigType = 12;
constexpr uint8_t TabletBigType = 9;
constexpr uint8_t TabletDoneType = 10;
constexpr uint8_t ServerEndType = 11;

std::vector<uint8_t> DefaultReply(uint16_t port, char vcam = '0')
{
    const std::string reply = std::string{char(10), char(port >> 8), char(port & 0xFF), vcam, '0', '0', '0'}
                                  .append("Vantor Server")
                                  .append(2, '\0');
    return std::vector<uint8_t>(reply.begin(), reply.end());
}

std::vector<uint8_t> TypesOf(const nlohmann::json& received)
{
    std::vector<uint8_t> types;
    for (const auto& package : received)
        types.push_back(package["type"].get<uint8_t>());
    return types;
}

bool HasLineContaining(const std::vector<LogEntry>& lines, const std::string& text, LogLevel level)
{
    return std::any_of(lines.begin(), lines.end(), [&](const LogEntry& line) {
        return line.Level == level && line.Text.find(text) != std::string::npos;
    });
}

size_t CountOfType(const std::vector<std::vector<uint8_t>>& packages, uint8_t type)
{
    return std::count_if(packages.begin(), packages.end(), [&](const auto& package) {
        return package[0] == static_cast<uint8_t>(type + PeerMessage::FirstUserMessage);
    });
}

// Runs the big exchange with a tablet that connects at the port; the tablet's result.
nlohmann::json ExchangeBigPackages(CompanionLinkRig& rig, uint16_t port)
{
    TabletProcess tablet({"--port", std::to_string(port), "--role", "0", "--big", std::to_string(BigSize)});
    EXPECT_TRUE(tablet.Started());
    EXPECT_TRUE(rig.PumpUntil([&] { return rig.Network.GetRoleCount(0) == 1; }));
    const std::vector<uint8_t> big = PatternPayload(BigSize);
    EXPECT_TRUE(rig.Network.SendData(ServerBigType, big.data(), BigSize, PacketPriority::High,
                                     PacketReliability::ReliableOrdered));
    EXPECT_TRUE(rig.PumpUntil([&] { return CountOfType(rig.Packages, TabletDoneType) == 1; }));
    const uint8_t end = 1;
    EXPECT_TRUE(rig.Network.SendData(ServerEndType, &end, 1, PacketPriority::High, PacketReliability::ReliableOrdered));
    rig.PumpUntil([&] { return !tablet.IsRunning(); });
    return tablet.Finish();
}

void ExpectTabletBigPackageOnceAndWhole(const CompanionLinkRig& rig)
{
    ASSERT_EQ(CountOfType(rig.Packages, TabletBigType), 1u);
    const auto big = std::find_if(rig.Packages.begin(), rig.Packages.end(), [](const auto& package) {
        return package[0] == TabletBigType + PeerMessage::FirstUserMessage;
    });
    EXPECT_TRUE(IsPatternPackage(*big, BigSize));
    // The tablet's marker went after its big package on the same ordered channel.
    const auto done = std::find_if(rig.Packages.begin(), rig.Packages.end(), [](const auto& package) {
        return package[0] == TabletDoneType + PeerMessage::FirstUserMessage;
    });
    EXPECT_LT(big - rig.Packages.begin(), done - rig.Packages.begin());
}

}

TEST(CompanionInterop, DiscoveryPingGetsTheWholeReplyWithTheServerPort)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start());
    TabletProcess tablet({"--discover", std::to_string(rig.DiscoveryPort())});
    const nlohmann::json result = tablet.Finish();
    ASSERT_TRUE(result.is_object());
    EXPECT_EQ(result["pong"], Hex(DefaultReply(rig.ServerPort())));
}

TEST(CompanionInterop, LongServerNamesAreCutToWhatTheDiscoveryReplyCarries)
{
    const std::string room(390, 'n');
    struct Case
    {
        std::string Name;
        std::string Published;
    };
    // "\xC3\xA9" is one character in two bytes: it goes whole or not at all.
    const Case cases[] = {
        {room, room},
        {room + "x", room},
        {std::string(389, 'n') + "\xC3\xA9", std::string(389, 'n')},
        {std::string(388, 'n') + "\xC3\xA9", std::string(388, 'n') + "\xC3\xA9"},
        {std::string(70000, 'n'), room},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name.size());
        CompanionLinkRig rig;
        rig.Settings.ServerName = c.Name.c_str();
        ASSERT_TRUE(rig.Start());
        const std::vector<uint8_t>& reply = rig.Network.GetDiscoveryResponse();
        ASSERT_EQ(reply.size(), 7 + c.Published.size() + 2);
        EXPECT_EQ(std::string(reply.begin() + 7, reply.end() - 2), c.Published);
        EXPECT_EQ(HasLineContaining(DrainLog(), "discovery carries 390", Level::Warning), c.Name != c.Published);
    }
}

TEST(CompanionInterop, TabletGetsTheGreetingPackagesInOrder)
{
    CompanionLinkRig rig;
    rig.Host.HudDisabled = true;
    rig.Host.StreamMode = 2;
    ASSERT_TRUE(rig.Start());
    TabletProcess tablet({"--port", std::to_string(rig.ServerPort()), "--linger", "800"});
    rig.PumpUntil([&] { return !tablet.IsRunning(); });
    const nlohmann::json result = tablet.Finish();
    ASSERT_TRUE(result.is_object());
    EXPECT_TRUE(result["connected"].get<bool>());
    EXPECT_EQ(TypesOf(result["received"]), (std::vector<uint8_t>{16, 17, 33, 23}));
    EXPECT_EQ(result["received"][1]["first"], 10);
    EXPECT_EQ(result["received"][2]["first"], 2);
    EXPECT_EQ(result["received"][3]["first"], 3);
    EXPECT_EQ(rig.Host.Connected, 1);
}

TEST(CompanionInterop, RolePackageCountsTheClientInTheDiscoveryReply)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start());
    TabletProcess tablet({"--port", std::to_string(rig.ServerPort()), "--role", "0", "--linger", "3000"});
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Network.GetRoleCount(0) == 1; }));
    EXPECT_EQ(PingForReply(rig.DiscoveryPort()), DefaultReply(rig.ServerPort(), '1'));
    EXPECT_EQ(rig.Network.GetLinkState(), 2);
    rig.PumpUntil([&] { return !tablet.IsRunning(); });
    tablet.Finish();
    // Its goodbye takes it off the table at once.
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Network.GetRoleCount(0) == 0; }));
    EXPECT_EQ(rig.Network.GetLinkState(), 1);
    EXPECT_EQ(PingForReply(rig.DiscoveryPort()), DefaultReply(rig.ServerPort()));
}

TEST(CompanionInterop, SecondRoleMovesTheClientToTheOtherCount)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start());
    TabletProcess tablet({"--port", std::to_string(rig.ServerPort()), "--role", "0,2", "--linger", "3000"});
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Network.GetRoleCount(2) == 1; }));
    EXPECT_EQ(rig.Network.GetRoleCount(0), 0);
    EXPECT_EQ(rig.Network.GetDiscoveryResponse()[4], '1');
    rig.PumpUntil([&] { return !tablet.IsRunning(); });
    tablet.Finish();
}

TEST(CompanionInterop, PackageBeforeTheRoleIsDroppedAsFromAnUnknownGuid)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start());
    DrainLog();
    TabletProcess tablet({"--port", std::to_string(rig.ServerPort()), "--early", "--role", "1", "--big", "10"});
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Network.GetRoleCount(1) == 1; }));
    EXPECT_TRUE(HasLineContaining(DrainLog(), "Received Packet from unknown GUID! Packet GUID was: ", Level::Warning));
    EXPECT_TRUE(rig.Packages.empty());
    // After its role the same client's packages are handed out.
    const std::vector<uint8_t> ten = PatternPayload(10);
    rig.Network.SendData(ServerBigType, ten.data(), 10, PacketPriority::High, PacketReliability::ReliableOrdered);
    ASSERT_TRUE(rig.PumpUntil([&] { return CountOfType(rig.Packages, TabletDoneType) == 1; }));
    const uint8_t end = 1;
    rig.Network.SendData(ServerEndType, &end, 1, PacketPriority::High, PacketReliability::ReliableOrdered);
    rig.PumpUntil([&] { return !tablet.IsRunning(); });
    tablet.Finish();
}

TEST(CompanionInterop, RolePackageWithoutARoleChangesNoCount)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start());
    DrainLog();
    TabletProcess tablet({"--port", std::to_string(rig.ServerPort()), "--bare-role", "--role", "2", "--linger", "2000"});
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Network.GetRoleCount(2) == 1; }));
    EXPECT_TRUE(HasLineContaining(DrainLog(), "Role package without a role from ", Level::Warning));
    EXPECT_EQ(rig.Network.GetRoleCount(0), 0);
    EXPECT_EQ(rig.Network.GetRoleCount(1), 0);
    rig.PumpUntil([&] { return !tablet.IsRunning(); });
    tablet.Finish();
}

TEST(CompanionInterop, BigReliableOrderedPackagesCrossOnceAndWhole)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start());
    const nlohmann::json result = ExchangeBigPackages(rig, rig.ServerPort());
    ASSERT_TRUE(result.is_object());
    EXPECT_TRUE(result["big"]["whole"].get<bool>());
    EXPECT_EQ(result["big"]["copies"], 1);
    ExpectTabletBigPackageOnceAndWhole(rig);
}

TEST(CompanionInterop, BigPackagesSurviveTenPercentLossBothWays)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start());
    UdpRelay relay(rig.ServerPort(), 0.10, 20240517);
    const nlohmann::json result = ExchangeBigPackages(rig, relay.Port());
    ASSERT_TRUE(result.is_object());
    EXPECT_TRUE(result["big"]["whole"].get<bool>());
    EXPECT_EQ(result["big"]["copies"], 1);
    ExpectTabletBigPackageOnceAndWhole(rig);
    EXPECT_GT(relay.Dropped(), 0u);
}

TEST(CompanionInterop, TabletThatVanishesIsLostAfterTheTimeout)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start());
    DrainLog();
    TabletProcess tablet({"--port", std::to_string(rig.ServerPort()), "--role", "0", "--linger", "300", "--vanish"});
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Network.GetRoleCount(0) == 1; }));
    rig.PumpUntil([&] { return !tablet.IsRunning(); });
    tablet.Finish();
    EXPECT_EQ(rig.Network.GetLinkState(), 2);
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Network.GetRoleCount(0) == 0; }));
    EXPECT_EQ(rig.Network.GetLinkState(), 1);
    EXPECT_TRUE(HasLineContaining(DrainLog(), "Connection lost ", Level::Warning));
}

TEST(CompanionInterop, PairingSecretRefusesATabletThatDoesNotSendIt)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start({String(), String("table-7")}));
    TabletProcess tablet({"--port", std::to_string(rig.ServerPort()), "--timeout", "3000"});
    rig.PumpUntil([&] { return !tablet.IsRunning(); });
    const nlohmann::json result = tablet.Finish();
    ASSERT_TRUE(result.is_object());
    EXPECT_FALSE(result["connected"].get<bool>());
    EXPECT_EQ(rig.Host.Connected, 0);
    EXPECT_EQ(rig.Network.GetLinkState(), 1);
}

TEST(CompanionInterop, ServerOnItsBindAddressTakesTablets)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start({String("127.0.0.1"), String()}));
    TabletProcess tablet({"--port", std::to_string(rig.ServerPort()), "--linger", "300"});
    rig.PumpUntil([&] { return !tablet.IsRunning(); });
    const nlohmann::json result = tablet.Finish();
    ASSERT_TRUE(result.is_object());
    EXPECT_TRUE(result["connected"].get<bool>());
}

TEST(CompanionInterop, ServerShutdownSaysGoodbyeToTheTablet)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start());
    TabletProcess tablet({"--port", std::to_string(rig.ServerPort()), "--role", "0", "--linger", "20000"});
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Network.GetRoleCount(0) == 1; }));
    rig.Network.Shutdown();
    const nlohmann::json result = tablet.Finish(std::chrono::seconds(10));
    ASSERT_TRUE(result.is_object());
    EXPECT_EQ(result["disconnectReason"], PeerMessage::DisconnectionNotification);
    EXPECT_EQ(rig.Network.GetLinkState(), 0);
}

TEST(CompanionInterop, PairingSecretLetsInAClientThatSendsIt)
{
    CompanionLinkRig rig;
    ASSERT_TRUE(rig.Start({String(), String("table-7")}));
    RakNetTestClient wrong;
    EXPECT_FALSE(wrong.Connect(rig.ServerPort(), "table-8", std::chrono::milliseconds(500)));
    RakNetTestClient right;
    ASSERT_TRUE(right.Connect(rig.ServerPort(), "table-7", std::chrono::seconds(5)));
    EXPECT_TRUE(rig.PumpUntil([&] {
        right.Run(std::chrono::milliseconds(5));
        return rig.Network.GetLinkState() == 2;
    }));
}
