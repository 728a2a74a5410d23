#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ViconDataStreamClient.h>

#include "devices/trackers/vicon/ViconTracker.h"
#include "support/LogCapture.h"
#include "support/TrackerRig.h"
#include "support/ViconServerProcess.h"

using namespace Tessaly;
using Tessaly::Vicon::ViconTracker;
namespace SDK = ViconDataStreamSDK::CPP;

namespace
{

// A group of its own for each case, so that runs side by side never hear each other.
std::string FreeGroup()
{
    return "239.0.0.0:" + std::to_string(TessalyTest::UnusedUdpPort());
}

// A tracker of the subject "Camera" started on both addresses; the lines its start logged.
std::unique_ptr<ViconTracker> StartTracker(const std::string& local, const std::string& multicast,
                                           std::vector<LogEntry>& lines)
{
    ViconTrackingSettings settings;
    settings.LocalIP = local.c_str();
    settings.MulticastAddress = multicast.c_str();
    settings.SubjectName = "Camera";
    TessalyTest::DrainLog();
    bool started = false;
    auto tracker = std::make_unique<ViconTracker>(settings, started);
    lines = TessalyTest::DrainLog();
    return started ? std::move(tracker) : nullptr;
}

}

TEST(ViconMulticast, TheTrackerTakesTheGroupOfATransmittingServerAndItsPoses)
{
    const std::string group = FreeGroup();
    TessalyTest::ViconServerProcess server({"--multicast", group, "--pose", "10,20,30,0,0,0,1"});
    ASSERT_TRUE(server.Started());
    std::vector<LogEntry> lines;
    const std::unique_ptr<ViconTracker> tracker = StartTracker(server.HostName(), group, lines);
    ASSERT_TRUE(tracker);
    EXPECT_TRUE(TessalyTest::HasLine(
        lines, "Successfully connected to LocalIP " + server.HostName() + " | MulticastIP " + group, Level::Info));
    // The direct connection was never made: the poses come from the group.
    EXPECT_FALSE(TessalyTest::HasLine(lines, "Successfully connected to Host " + server.HostName(), Level::Info));
    EXPECT_EQ(tracker->GetConnectionState(), ConnectionState::Connected);
    // The server keeps transmitting: one update may take more than one frame.
    const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*tracker, 2);
    ASSERT_GE(reports.size(), 2u);
    // Y up: the server's forward 10 mm is the engine's -1 cm on x.
    EXPECT_FLOAT_EQ(reports[1].Position.x, -1.0f);
    EXPECT_LT(reports[0].Time, reports[1].Time);
}

TEST(ViconMulticast, AServerThatDoesNotTransmitOnTheGroupIsReachedDirectly)
{
    const std::string group = FreeGroup();
    TessalyTest::ViconServerProcess server({"--pose", "10,20,30,0,0,0,1"});
    ASSERT_TRUE(server.Started());
    std::vector<LogEntry> lines;
    const std::unique_ptr<ViconTracker> tracker = StartTracker(server.HostName(), group, lines);
    ASSERT_TRUE(tracker);
    EXPECT_TRUE(TessalyTest::HasLine(lines,
                                     "Failed to connect to LocalIP " + server.HostName() + " | MulticastIP " + group +
                                         ", Falling back to local connection.",
                                     Level::Warning));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Successfully connected to Host " + server.HostName(), Level::Info));
    const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*tracker, 1);
    ASSERT_GE(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].Position.x, -1.0f);
}

TEST(ViconMulticast, TheClientJoinsOnlyAGroupOnALocalInterface)
{
    struct Case
    {
        std::string Local;
        std::string Multicast;
        SDK::Result::Enum Result;
    };
    const Case cases[] = {
        {"127.0.0.1:801", "127.0.0.1:44801", SDK::Result::InvalidMulticastIP},
        {"127.0.0.1:801", "239.0.0.0", SDK::Result::InvalidMulticastIP},
        {"localhost:801", FreeGroup(), SDK::Result::InvalidHostName},
        // No interface of this machine has that address.
        {"192.0.2.1:801", FreeGroup(), SDK::Result::ClientConnectionFailed},
    };
    for (const Case& c : cases)
    {
        SDK::Client client;
        EXPECT_EQ(client.ConnectToMulticast(c.Local, c.Multicast).Result, c.Result) << c.Local << " " << c.Multicast;
        EXPECT_FALSE(client.IsConnected().Connected);
    }
}
