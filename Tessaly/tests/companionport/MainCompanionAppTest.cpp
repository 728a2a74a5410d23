// The companion-app server through the C API. Its discovery responder has a fixed port, so
// these run one at a time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "companionport/CompanionAppSession.h"
#include "support/HexBytes.h"
#include "support/NetworkPort.h"
#include "support/TabletProcess.h"

using namespace Tessaly;
using namespace Tessaly::API;
using namespace TessalyTest;

namespace
{

// Two roles share this number: a tablet process is told to ask here, and
// StartFailsWhileTheDiscoveryPortIsTaken binds it first so that the server cannot.
constexpr uint16_t DiscoveryPort = CompanionDiscoveryPort.Number;

using MainCompanionApp = CompanionAppSession;

}

// Walks through the three states: 0 without a server, 1 with a server but no tablet, 2 with a
// tablet connected. The server survives the tablet's leaving, so the state falls back from 2 to 1,
// and only the shutdown brings it to 0.
TEST_F(MainCompanionApp, ConnectionStateFollowsTheServerAndItsTablet)
{
    const uint16_t port = UnusedUdpPort();
    UsePort(port);
    EXPECT_EQ(MAIN_GetCompanionAppConnectionState(), 0);
    ASSERT_TRUE(MAIN_StartupCompanionApp());
    EXPECT_TRUE(MAIN_StartupCompanionApp()); // already running
    EXPECT_EQ(MAIN_GetCompanionAppConnectionState(), 1);

    // The tablet process leaves by itself. The drop to 1 is therefore waited for before Finish,
    // and both changes are seen through the update loop.
    TabletProcess tablet({"--port", std::to_string(port), "--role", "0", "--linger", "1500"});
    ASSERT_TRUE(UpdateUntil([] { return MAIN_GetCompanionAppConnectionState() == 2; }));
    DrainLog();
    ASSERT_TRUE(UpdateUntil([] { return MAIN_GetCompanionAppConnectionState() == 1; }));
    tablet.Finish();

    MAIN_ShutdownCompanionApp();
    EXPECT_EQ(MAIN_GetCompanionAppConnectionState(), 0);
    EXPECT_TRUE(HasLine(DrainLog(), "Shutting down companion app controller.", Level::Info));
}

TEST_F(MainCompanionApp, DiscoveryAnswersOnItsFixedPortWithTheDefaultReply)
{
    // No settings are written first, so the reply carries the default port and name.
    ASSERT_TRUE(MAIN_StartupCompanionApp());
    TabletProcess tablet({"--discover", std::to_string(DiscoveryPort)});
    const nlohmann::json result = tablet.Finish();
    // Looking up a key in a const JSON value that is not an object throws, so the type is asserted
    // before the lookup. In the expected bytes 0a is 10, 22b8 is port 8888 with its high byte
    // first, and the four 30s are the digit '0'.
    ASSERT_TRUE(result.is_object());
    // 10, port 8888, no clients, mode 0, "Vantor Server", its zero, the spare byte: 22 bytes.
    EXPECT_EQ(result["pong"], "0a22b830303030" + std::string("56616e746f7220536572766572") + "0000");
}

// A reply longer than a ping answer may carry never reaches the tablet: the name is cut to fit.
TEST_F(MainCompanionApp, DiscoveryAnswersWithTheStartOfAVeryLongServerName)
{
    std::string name;
    // The running number makes each stretch of the name different, so a reply cut from the wrong
    // place would not match. 70000 bytes is also more than a 16-bit length can hold.
    for (size_t i = 0; name.size() < 70000; ++i)
        name += "Stage " + std::to_string(i) + " ";
    CompanionAppSettings settings;
    // The current settings are read first, so that only the port and the name change when the
    // whole record is written back.
    MAIN_GetCompanionAppSettings(&settings);
    settings.Port = UnusedUdpPort();
    settings.ServerName = name.c_str();
    ASSERT_TRUE(MAIN_SetCompanionAppSettings(&settings));
    ASSERT_TRUE(MAIN_StartupCompanionApp());
    // The loop stops at the first length of 70000 or more, so the expected text takes the real
    // size from the string. A name that is too long costs a warning, not the start.
    EXPECT_TRUE(HasLine(DrainLog(), "The server name is " + std::to_string(name.size()) +
                                        " bytes long; discovery carries 390, so tablets see its first 390.",
                        Level::Warning));

    TabletProcess tablet({"--discover", std::to_string(DiscoveryPort)});
    const nlohmann::json result = tablet.Finish();
    ASSERT_TRUE(result.is_object());
    // The port goes high byte first: 8888 would give 0x22 and then 0xb8.
    const std::vector<uint8_t> header{10, static_cast<uint8_t>(settings.Port >> 8), static_cast<uint8_t>(settings.Port),
                                      '0', '0', '0', '0'};
    // The whole reply is 7 header bytes, 390 name bytes and 2 zero bytes, 399 in all.
    EXPECT_EQ(result["pong"], Hex(header) + Hex({name.begin(), name.begin() + 390}) + "0000");
}

TEST_F(MainCompanionApp, StartFailsWhileTheDiscoveryPortIsTaken)
{
    UsePort(UnusedUdpPort());
    const int holder = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Zeroing the record leaves the address at INADDR_ANY, so the holder takes the port on all
    // interfaces.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(DiscoveryPort);
    ASSERT_EQ(bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    EXPECT_FALSE(MAIN_StartupCompanionApp());
    const auto lines = DrainLog();
    // The reason is the name that the startup result table has at code 5, which ConstantTablesTest
    // pins. The failure gives two lines: the cause, then the controller's own.
    EXPECT_TRUE(HasLine(lines, "Could not start Broadcast: SOCKET_PORT_ALREADY_IN_USE", Level::Error));
    EXPECT_TRUE(HasLine(lines, "Failed to start Companion App Controller.", Level::Error));
    // A failed start leaves no half-started server behind: the state is 0, not 1.
    EXPECT_EQ(MAIN_GetCompanionAppConnectionState(), 0);
    // The port has to be free again for the next case in this process.
    close(holder);
}

TEST_F(MainCompanionApp, ShutdownWithoutServerSaysSo)
{
    // With no server to stop the call still returns normally, and the line is a warning, not an
    // error.
    MAIN_ShutdownCompanionApp();
    EXPECT_TRUE(HasLine(DrainLog(), "Attempting to shut down companion app controller when one isn't present.",
                        Level::Warning));
}

// Two rounds run against one server, each with its own tablet that leaves after the recording was
// asked for. In the first the take is already running and must stop; in the second the pre-roll is
// still counting and must go on.
TEST_F(MainCompanionApp, LosingTheLastTabletStopsATakeButNotAPreRoll)
{
    const uint16_t port = UnusedUdpPort();
    UsePort(port);
    ASSERT_TRUE(MAIN_StartupCompanionApp());
    std::vector<uint32_t> stopped;
    // Each stop adds its id, so the length of the list tells how many takes were stopped and by
    // which round.
    DELEGATE_HookOnRecordingStop([&](uint32_t id) { stopped.push_back(id); });
    const auto withPreRoll = [](float seconds) {
        RecordingSettings settings;
        REC_GetRecordingSettings(&settings);
        settings.FrameRatePreset = 1;
        settings.PreRollSeconds = seconds;
        // A failed ASSERT here leaves only the lambda: the test is marked as failed, but its body
        // goes on.
        ASSERT_TRUE(REC_SetRecordingSettings(&settings, 0));
    };

    withPreRoll(0.0f);
    {
        TabletProcess tablet({"--port", std::to_string(port), "--role", "0", "--linger", "1500"});
        ASSERT_TRUE(UpdateUntil([] { return MAIN_GetCompanionAppConnectionState() == 2; }));
        ASSERT_TRUE(REC_StartRecording());
        // The condition itself drives the late updates, because the take is seen to run only after
        // frames have passed.
        ASSERT_TRUE(UpdateUntil([] {
            const Timecode timecode;
            MAIN_LateUpdate(1.0 / 60.0, &timecode);
            return REC_IsRecording();
        }));
        ASSERT_TRUE(UpdateUntil([] { return MAIN_GetCompanionAppConnectionState() == 1; }));
        // The frame loop sees the tablet gone at its next frame.
        MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false);
        tablet.Finish();
    }
    EXPECT_FALSE(REC_IsRecording());
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_GT(stopped[0], 0u);

    // 100 seconds is far more than this round takes, so the pre-roll cannot run out and become a
    // take by itself.
    withPreRoll(100.0f);
    TabletProcess tablet({"--port", std::to_string(port), "--role", "0", "--linger", "1500"});
    ASSERT_TRUE(UpdateUntil([] { return MAIN_GetCompanionAppConnectionState() == 2; }));
    ASSERT_TRUE(REC_StartRecording());
    ASSERT_TRUE(UpdateUntil([] { return MAIN_GetCompanionAppConnectionState() == 1; }));
    MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false);
    tablet.Finish();
    float left = 0.0f;
    EXPECT_TRUE(REC_IsPreRolling(&left)) << "a pre-roll goes on without the tablet";
    // Still the one stop from the first round.
    EXPECT_EQ(stopped.size(), 1u);
}
