/*
 * Runs the OptiTrack tracker against a local NatNet test server and checks which frames become
 * samples and in which axes. A test starts the tracker, sends frames from the server, and lets
 * Update carry what has arrived into the reported samples and the current pose. Frames arrive on
 * their own time, so the tests poll with a limit instead of expecting a sample at once. The axis
 * mapping is also tested by itself, without a server, and the last test covers a server that does
 * not answer.
 */
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <NatNetTestServer.h>

#include "core/VectorMaths.h"
#include "support/TrackerRig.h"
#include "devices/trackers/optitrack/NatnetTracker.h"
#include "support/LogCapture.h"
#include "support/RotationChecks.h"

using namespace Tessaly;
using TessalyTest::ExpectRotation;
using TessalyTest::XYZW;
using Tessaly::Optitrack::NatnetTracker;

namespace
{

constexpr int32_t CameraBody = 3;

// Builds one rigid body as the server would send it, in the server's axes. Whether it counts as
// tracked is carried by the RigidBodyTracked flag in params, so an untracked body still has a
// position.
sRigidBodyData Body(int32_t id, float x, float y, float z, Quaternion q = Quaternion(), bool tracked = true)
{
    sRigidBodyData body;
    body.ID = id;
    body.x = x;
    body.y = y;
    body.z = z;
    body.qx = q.x;
    body.qy = q.y;
    body.qz = q.z;
    body.qw = q.w;
    body.params = tracked ? RigidBodyTracked : 0;
    return body;
}

// A motion-capture server on a free port and a tracker following its camera body, Y up.
class NatNetRig : public testing::Test
{
protected:
    OptitrackTrackingSettings Settings()
    {
        OptitrackTrackingSettings settings;
        settings.ConnectionType = 1; // unicast
        // With this convention x changes sign while y and z stay, which is why a body sent at x =
        // 4 is expected at x = -4 in the tests below.
        settings.CoordinateSystem = 1;
        settings.RigidBodyId = CameraBody;
        settings.ServerCommandPort = Server.CommandPort();
        return settings;
    }

    // Returns once the server has its client, so that frames sent next have somewhere to go. A
    // failed ASSERT leaves only this helper, not the test that called it. On a repeated call the
    // new tracker is built before the old one is destroyed.
    void Start(const OptitrackTrackingSettings& settings)
    {
        bool started = false;
        Tracker = std::make_unique<NatnetTracker>(settings, started);
        ASSERT_TRUE(started);
        ASSERT_TRUE(Server.WaitForClient());
    }

    // Declared before the tracker so that it is destroyed after it: the tracker shuts down while
    // its server still exists.
    NatNetTestServer Server;
    std::unique_ptr<NatnetTracker> Tracker;
};

}

TEST(NatNetAxes, TurnTheServersAxesIntoTheEngines)
{
    struct Case
    {
        uint8_t CoordinateSystem;
        Vector Position;
        Quaternion Rotation;
    };
    // The position (1, 2, 3) becomes (-1, 3, -2) under convention 0, which swaps y and z, and (-1,
    // 2, 3) under 1. The vector part of the rotation follows the same pattern and w changes sign.
    // An unknown convention gives zeros throughout, even for w, so that result is no valid
    // rotation.
    const Case cases[] = {
        {0, {-1.0f, 3.0f, -2.0f}, XYZW(-0.1f, 0.3f, -0.2f, -0.9f)},
        {1, {-1.0f, 2.0f, 3.0f}, XYZW(-0.1f, 0.2f, 0.3f, -0.9f)},
        {2, {0.0f, 0.0f, 0.0f}, XYZW(0.0f, 0.0f, 0.0f, 0.0f)},
    };
    const sRigidBodyData body = Body(CameraBody, 1.0f, 2.0f, 3.0f, XYZW(0.1f, 0.2f, 0.3f, 0.9f));
    for (const Case& c : cases)
    {
        const Optitrack::MappedPose mapped = Optitrack::ToEngineAxes(body, c.CoordinateSystem);
        // Exact comparison works because the mapping only swaps values and changes signs.
        EXPECT_EQ(mapped.Position.x, c.Position.x);
        EXPECT_EQ(mapped.Position.y, c.Position.y);
        EXPECT_EQ(mapped.Position.z, c.Position.z);
        EXPECT_EQ(mapped.Rotation.x, c.Rotation.x);
        EXPECT_EQ(mapped.Rotation.y, c.Rotation.y);
        EXPECT_EQ(mapped.Rotation.z, c.Rotation.z);
        EXPECT_EQ(mapped.Rotation.w, c.Rotation.w);
    }
}

TEST_F(NatNetRig, NotConnectedUntilTheFirstFrameThenConnectedForGood)
{
    Start(Settings());
    // The server already knows its client here, yet the link does not count as connected until a
    // frame has come.
    EXPECT_EQ(Tracker->GetConnectionState(), ConnectionState::NotConnected);
    Tracker->Update();
    EXPECT_TRUE(Tracker->ReportedSamples().empty());

    Server.SendFrame(0.5, {Body(CameraBody, 1.0f, 2.0f, 3.0f)});
    ASSERT_EQ(TessalyTest::TakeReports(*Tracker, 1).size(), 1u);
    EXPECT_EQ(Tracker->GetConnectionState(), ConnectionState::Connected);
    // An update that brings no new frame must not drop the link again.
    Tracker->Update();
    EXPECT_EQ(Tracker->GetConnectionState(), ConnectionState::Connected);
}

// The frame update checks the link right after taking the samples: a link it found not connected
// would make the camera take the next sample for the start of a new movement. Taken as the
// update takes them, without a pause, over several connections.
TEST_F(NatNetRig, TheFirstFramesSampleIsTakenWithTheLinkConnected)
{
    for (int connection = 0; connection < 20; ++connection)
    {
        Start(Settings());
        Server.SendFrame(1.0, {Body(CameraBody, 1.0f, 0.0f, 0.0f)});
        // Ends the loop after ten seconds if no sample comes, so a lost frame fails the test
        // instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Tracker->ReportedSamples().empty() && std::chrono::steady_clock::now() < deadline)
            Tracker->Update();
        ASSERT_FALSE(Tracker->ReportedSamples().empty()) << connection;
        EXPECT_EQ(Tracker->GetConnectionState(), ConnectionState::Connected) << connection;
    }
}

TEST_F(NatNetRig, FollowsTheConfiguredBodyAmongOthers)
{
    Start(Settings());
    const Quaternion turned = XYZW(0.1f, 0.2f, 0.3f, 0.9f);
    // The other bodies stand at 9 and 8, so a sample taken from the wrong one is plain from its
    // position.
    Server.SendFrame(1.25, {Body(CameraBody, 1.0f, 2.0f, 3.0f, turned), Body(7, 9.0f, 9.0f, 9.0f),
                            Body(8, 8.0f, 8.0f, 8.0f)});
    const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*Tracker, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Time, 1.25);
    EXPECT_EQ(reports[0].Position.x, -1.0f);
    EXPECT_EQ(reports[0].Position.y, 2.0f);
    EXPECT_EQ(reports[0].Position.z, 3.0f);
    ExpectRotation(reports[0].Rotation, XYZW(-0.1f, 0.2f, 0.3f, -0.9f));
}

TEST_F(NatNetRig, FramesWithoutAUsableBodyBringNoSample)
{
    Start(Settings());
    // Three frames that must be dropped: an untracked body, a position of -6e17, and a body with
    // another ID. Each has a time of its own, so none can be dropped merely for repeating one.
    Server.SendFrame(1.0, {Body(CameraBody, 1.0f, 1.0f, 1.0f, Quaternion(), false)});
    Server.SendFrame(2.0, {Body(CameraBody, -6e17f, 1.0f, 1.0f)});
    Server.SendFrame(3.0, {Body(CameraBody + 1, 1.0f, 1.0f, 1.0f)});
    Server.SendFrame(4.0, {Body(CameraBody, 4.0f, 0.0f, 0.0f)});
    const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*Tracker, 1);
    ASSERT_EQ(reports.size(), 1u);
    // Frames are taken in order, so a sample from any of the first three would have come before
    // the one at 4.0.
    EXPECT_EQ(reports[0].Time, 4.0);
    EXPECT_EQ(reports[0].Position.x, -4.0f);
}

TEST_F(NatNetRig, EveryFrameWithANewTimeReachesTheTrackerInOrder)
{
    Start(Settings());
    constexpr int Frames = 200;
    // All frames go out before the tracker is updated again, so they have to be kept in a queue
    // and not overwrite each other. The x value numbers them: frame 1 arrives as -1, frame 200 as
    // -200.
    for (int i = 1; i <= Frames; ++i)
        Server.SendFrame(i / 100.0, {Body(CameraBody, static_cast<float>(i), 0.0f, 0.0f)});
    const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*Tracker, Frames);
    ASSERT_EQ(reports.size(), static_cast<size_t>(Frames));
    for (int i = 0; i < Frames; ++i)
        ASSERT_EQ(reports[i].Position.x, -(i + 1.0f)) << i;
}

TEST_F(NatNetRig, ARepeatedFrameTimeMovesOnlyThePositionAndIsNotHandedOver)
{
    Start(Settings());
    Server.SendFrame(1.0, {Body(CameraBody, 1.0f, 0.0f, 0.0f, XYZW(0.0f, 0.0f, 0.0f, 1.0f))});
    ASSERT_EQ(TessalyTest::TakeReports(*Tracker, 1).size(), 1u);
    // The same time with a new position and a quarter turn about Y, so that the two parts can be
    // told apart in the pose.
    Server.SendFrame(1.0, {Body(CameraBody, 2.0f, 0.0f, 0.0f, XYZW(0.0f, 0.7071068f, 0.0f, 0.7071068f))});
    ASSERT_TRUE(TessalyTest::WaitUntil([&] {
        // Update has to run inside the wait, since it is what brings an arrived frame into Pose.
        Tracker->Update();
        return Tracker->Pose.Position.x == -2.0f;
    }));
    EXPECT_TRUE(Tracker->ReportedSamples().empty());
    // Still the first frame's rotation. The identity (0, 0, 0, 1) arrives as (0, 0, 0, -1), which
    // is the same rotation.
    ExpectRotation(Tracker->Pose.Rotation, XYZW(0.0f, 0.0f, 0.0f, -1.0f));
}

TEST_F(NatNetRig, ANonFinitePositionArrivesAsTheOrigin)
{
    Start(Settings());
    // One bad coordinate clears all three, so x = 1 and z = 3 are lost too. The sample itself is
    // still handed over, unlike the frames without a usable body.
    Server.SendFrame(1.0, {Body(CameraBody, 1.0f, std::numeric_limits<float>::quiet_NaN(), 3.0f)});
    const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*Tracker, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Position.x, 0.0f);
    EXPECT_EQ(reports[0].Position.y, 0.0f);
    EXPECT_EQ(reports[0].Position.z, 0.0f);
}

TEST_F(NatNetRig, AnUnknownAxisConventionWarnsOnceAndStreamsTheOrigin)
{
    OptitrackTrackingSettings settings = Settings();
    settings.CoordinateSystem = 5;
    Start(settings);
    // Drops the lines of the start, so that only warnings caused by the frames are counted.
    TessalyTest::DrainLog();
    Server.SendFrame(1.0, {Body(CameraBody, 1.0f, 2.0f, 3.0f)});
    // The second frame has a new time, so it gives a sample of its own and would repeat the
    // warning if it were logged for each frame.
    Server.SendFrame(2.0, {Body(CameraBody, 1.0f, 2.0f, 3.0f)});
    const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*Tracker, 2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].Position.x, 0.0f);
    int warnings = 0;
    for (const LogEntry& line : TessalyTest::DrainLog())
        warnings += line.Level == Level::Warning;
    EXPECT_EQ(warnings, 1);
}

TEST_F(NatNetRig, MulticastReceivesAtTheDataPortOfTheMulticastAddress)
{
    OptitrackTrackingSettings settings = Settings();
    settings.ConnectionType = 0;
    // A loopback address in place of a multicast group keeps the frames on this machine. The data
    // port is a free one, so the test does not depend on the default port.
    settings.MulticastIP = "127.0.0.1";
    settings.ServerDataPort = TessalyTest::UnusedUdpPort();
    Start(settings);
    Server.SendFrame(1.0, {Body(CameraBody, 1.0f, 0.0f, 0.0f)});
    EXPECT_EQ(TessalyTest::TakeReports(*Tracker, 1).size(), 1u);
}

TEST(NatnetTracker, ServerThatDoesNotAnswerFailsTheStartWithTheErrorCode)
{
    OptitrackTrackingSettings settings;
    settings.ConnectionType = 1;
    settings.ServerCommandPort = TessalyTest::UnusedUdpPort();
    TessalyTest::DrainLog();
    // Starts as true so that the check below proves that the constructor cleared it. A failed
    // connection still leaves a complete tracker object.
    bool started = true;
    NatnetTracker tracker(settings, started);
    EXPECT_FALSE(started);
    // Taken once and then searched for each line, because draining empties the log.
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "NatNet Manager Started", Level::Info));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "NatNet Tracker Created", Level::Info));
    // Apart from the connection type and the command port, the values here are the defaults of the
    // settings, so changing a default means changing this text.
    EXPECT_TRUE(TessalyTest::HasLine(lines,
                                     "Optitrack ConnectionType=1 CoordinateSystem=1 RigidBodyId=0 ClientIP=127.0.0.1 "
                                     "ServerIP=127.0.0.1 MulticastIP=127.0.0.1 ServerCommandPort=" +
                                         std::to_string(settings.ServerCommandPort) + " ServerDataPort=1511",
                                     Level::Verbose));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Failed to connect to Optitrack server. Error code: 2", Level::Warning));
}
