/*
 * Tests the tracker object that finds or starts the service, follows its packets and ends it on
 * destruction. The service is played by the built program, by a recorder placed under its name, or
 * by a server inside the test that is already listening at port 5500 when the tracker is made.
 * Construction reports success through a flag, and destroying the tracker is the shutdown under
 * test, so each check of what a shutdown leaves behind comes after the reset. The log is drained
 * before a step to keep earlier lines out of its checks.
 */
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LoopbackTcpServer.h"
#include "devices/trackers/ChildProcess.h"
#include "devices/trackers/vive/ViveTracker.h"
#include "service/ServiceRig.h"
#include "support/LogCapture.h"
#include "support/Processes.h"
#include "support/TempFolder.h"
#include "support/TrackerRig.h"

using namespace Tessaly;
using Tessaly::Vive::ViveTracker;

namespace
{

using ViveTrackerService = TessalyTest::TrackerServiceTest;

// Compared byte for byte with what the service receives, so key order and the lack of spaces
// matter.
constexpr const char* StartCommand = R"({"command":"Start","frameRate":{"denominator":1,"numerator":120}})";
constexpr const char* EndCommand = R"({"command":"End"})";

std::unique_ptr<ViveTracker> StartTracker(const std::filesystem::path& folder, bool expected = true)
{
    // Starts as the opposite of the expected result, so the check passes only if the constructor
    // sets the flag.
    bool started = !expected;
    auto tracker = std::make_unique<ViveTracker>(folder, started);
    EXPECT_EQ(started, expected);
    return tracker;
}

}

TEST_F(ViveTrackerService, StartsTheServiceAndFollowsItsTracker)
{
    TessalyTest::DrainLog();
    std::unique_ptr<ViveTracker> tracker = StartTracker(ServiceFolder());
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Vive Tracker Created", Level::Info));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "\"" + (ServiceFolder() / "posehub").string() + "\" -d 0", Level::Info));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Vive Tracker Service Started.", Level::Info));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Vive Tracker service initialized to 120 FPS, jam-synced to start timecode.",
                                     Level::Info));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Vive Tracker management thread started successful.", Level::Info));

    const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*tracker, 10);
    ASSERT_GE(reports.size(), 10u);
    // Strictly rising times, so a pose reported twice would fail too.
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_LT(reports[i - 1].Time, reports[i].Time);
    EXPECT_EQ(tracker->GetConnectionState(), ConnectionState::Connected);
    EXPECT_EQ(tracker->Link().Trackers().TrackerCount(), uint16_t{1});
    EXPECT_EQ(tracker->Link().Trackers().TrackerID(0), std::string("LHR-SIM0000"));

    // Read before the reset, as the link goes away with the tracker. An id of 0 would mean that
    // the tracker started no process.
    const pid_t service = tracker->Link().ServiceProcessId();
    ASSERT_NE(service, 0);
    tracker.reset();
    // Checked once without waiting: the service must be gone by the time the tracker's destructor
    // returns.
    EXPECT_TRUE(TessalyTest::ProcessGone(service));
    const auto shutdown = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(shutdown, "Vive Tracker Shutting Down", Level::Info));
    EXPECT_TRUE(TessalyTest::HasLine(shutdown, "Sending End Command to Vive Tracker Service.", Level::Info));
    // An orderly end logs no error, unlike a connection dropped by the service.
    for (const LogEntry& line : shutdown)
        EXPECT_NE(line.Level, Level::Error) << line.Text;
}

TEST_F(ViveTrackerService, SendsTheServiceItStartedExactlyStartAndEnd)
{
    const TessalyTest::TempFolder folder;
    PlaceAsService(folder, SERVICE_RECORDER_PATH);
    std::unique_ptr<ViveTracker> tracker = StartTracker(folder.Path());
    // The recorder accepts the connection but sends no packet, so the tracker is not yet
    // connected.
    EXPECT_EQ(tracker->GetConnectionState(), ConnectionState::NotConnected);
    tracker.reset();
    std::string received;
    // The recorder writes its file after the connection has closed, so the reset comes first. The
    // null delimiter makes getline take the whole text, not just one line.
    std::getline(std::ifstream(folder / "received"), received, '\0');
    EXPECT_EQ(received, std::string(StartCommand) + EndCommand);
}

TEST_F(ViveTrackerService, UsesAServiceAlreadyListeningWithoutStartingOneOrSendingStart)
{
    StandInNet::LoopbackTcpServer service(5500);
    ASSERT_TRUE(service.Listening());
    const TessalyTest::TempFolder folder; // holds no service program: none could be started
    TessalyTest::DrainLog();
    std::unique_ptr<ViveTracker> tracker = StartTracker(folder.Path());
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "A Vive Tracker Server is already running", Level::Info));
    EXPECT_FALSE(TessalyTest::HasLine(lines, "Vive Tracker Service Started.", Level::Info));
    EXPECT_EQ(tracker->Link().ServiceProcessId(), 0);
    // This server has sent no packet either, yet the state is already Connected, unlike with a
    // service the tracker started itself.
    EXPECT_EQ(tracker->GetConnectionState(), ConnectionState::Connected);
    ASSERT_TRUE(service.WaitForClient());
    tracker.reset();
    EXPECT_EQ(service.WaitForClientClose(), EndCommand);
}

TEST_F(ViveTrackerService, ReadsFramesSplitAndJoinedAnyHowAcrossReads)
{
    StandInNet::LoopbackTcpServer service(5500);
    std::unique_ptr<ViveTracker> tracker = StartTracker(TessalyTest::TempFolder().Path());
    ASSERT_TRUE(service.WaitForClient());
    // The number serves as both time and x position, so packet(2) must come back as a pose with x
    // 2.
    const auto packet = [](int time) {
        const std::string at = std::to_string(time);
        return R"(%{"function":1,"timing":{"ts":)" + at + R"(},"trackers":[{"transform":{"Tx":)" + at +
               R"(,"Ty":0,"Tz":0,"Rx":0,"Ry":0,"Rz":0,"Rw":1}}]}&)";
    };
    const std::string stream = R"(%{"function":0,"trackerCount":1,"trackerID":[{"id":"A"}]}&)" + packet(1) +
                               packet(2) + packet(3);
    // In three pieces: the init packet and half the first tracking packet, the rest but the end
    // of the last one, and its end.
    const size_t half = stream.find("\"timing\"");
    ASSERT_TRUE(service.Send(stream.substr(0, half)));
    // The first piece ends after the first tracking packet's "function" entry. This one runs from
    // there and leaves off the last three characters, "]}&", so the final packet stays incomplete
    // until the third send.
    ASSERT_TRUE(service.Send(stream.substr(half, stream.size() - 3 - half)));
    ASSERT_TRUE(service.Send(stream.substr(stream.size() - 3)));
    const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*tracker, 3);
    ASSERT_EQ(reports.size(), 3u);
    // Poses 0, 1 and 2 must have x 1, 2 and 3: none lost, repeated or out of order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reports[i].Position.x, i + 1.0f);
}

TEST_F(ViveTrackerService, TheLinkEndsWhenTheServiceCloses)
{
    StandInNet::LoopbackTcpServer service(5500);
    std::unique_ptr<ViveTracker> tracker = StartTracker(TessalyTest::TempFolder().Path());
    ASSERT_TRUE(service.WaitForClient());
    TessalyTest::DrainLog();
    service.DropClient();
    EXPECT_TRUE(TessalyTest::WaitUntil([&] { return tracker->GetConnectionState() == ConnectionState::None; }));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "No data on socket.", Level::Error));
}

TEST_F(ViveTrackerService, WithoutTheServiceProgramTheStartFails)
{
    const TessalyTest::TempFolder folder;
    TessalyTest::DrainLog();
    std::unique_ptr<ViveTracker> tracker = StartTracker(folder.Path(), false);
    EXPECT_EQ(tracker->GetConnectionState(), ConnectionState::None);
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Startup of Vive Tracker Service process failed...",
                                     Level::Error));
}

TEST_F(ViveTrackerService, AServiceProgramThatNeverListensFailsTheStart)
{
    const TessalyTest::TempFolder folder;
    // This program starts and exits at once, so the process start succeeds and the failure comes
    // from the socket.
    PlaceAsService(folder, "/bin/true");
    TessalyTest::DrainLog();
    std::unique_ptr<ViveTracker> tracker = StartTracker(folder.Path(), false);
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Vive Tracker Service Started.", Level::Info));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Startup of Vive Tracker Service socket failed...", Level::Error));
}

// Run in a process of its own that is then killed outright, as a crashing host would be.
TEST_F(ViveTrackerService, TheServiceEndsWithTheCoreThatStartedIt)
{
    // The same test body runs in two processes. The variable is set just for the child, which
    // takes this branch and does not get past the raise.
    const char* pidFile = std::getenv("VANTOR_DOOMED_CORE_PID_FILE");
    if (pidFile)
    {
        std::unique_ptr<ViveTracker> tracker = StartTracker(ServiceFolder());
        // Waiting for a pose proves that the service is up and serving before its starter dies.
        ASSERT_FALSE(TessalyTest::TakeReports(*tracker, 1).empty());
        // The file is closed at the end of this statement, before the kill. SIGKILL runs no
        // destructors, so the tracker cannot send its End command and the service has to notice
        // the loss itself.
        std::ofstream(pidFile) << tracker->Link().ServiceProcessId() << std::endl;
        ::raise(SIGKILL);
    }
    const TessalyTest::TempFolder folder;
    const std::string file = (folder / "service.pid").string();
    ::setenv("VANTOR_DOOMED_CORE_PID_FILE", file.c_str(), 1);
    // The child runs the same SetUp for the same port, which this process holds, so the hold is
    // shared before the child starts.
    HandPortToChildren(true);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    ChildProcess core;
    std::string error;
    // Starts this test program again, filtered down to this one test.
    ASSERT_TRUE(core.Start("/proc/self/exe",
                           {std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()}, error));
    ::unsetenv("VANTOR_DOOMED_CORE_PID_FILE");
    HandPortToChildren(false);
    EXPECT_EQ(core.WaitForExit(std::chrono::seconds(30)), -1) << "killed";
    pid_t service = 0;
    ASSERT_TRUE(std::ifstream(file) >> service);
    ASSERT_NE(service, 0);
    // Polled, because the service ends in its own time after the core's death.
    EXPECT_TRUE(TessalyTest::WaitUntil([&] { return TessalyTest::ProcessGone(service); }));
}
