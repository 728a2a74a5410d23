/*
 * Checks the tracker of a Vicon subject against a test server, from the conversion of axes up to
 * the loss of the connection. The fixture starts a tracker on the server's host name and waits
 * until the server has its client; only then do the tests send frames and collect the poses that
 * the tracker reports. Tests that start several trackers release each one before the next pass.
 * Where log lines matter, the log is drained before the step under test, so that what is read
 * afterwards belongs to that step.
 */
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <ViconTestServer.h>

#include "StandInNet.h"
#include "core/VectorMaths.h"
#include "support/TrackerRig.h"
#include "devices/trackers/vicon/ViconTracker.h"
#include "support/LogCapture.h"
#include "support/RotationChecks.h"

using namespace Tessaly;
using TessalyTest::ExpectRotation;
using TessalyTest::XYZW;
using Tessaly::Vicon::ViconTracker;

namespace
{

// Compares with a tolerance of a few float steps, because the expected centimetres come from a
// division of millimetres.
void ExpectPosition(const Vector& actual, const Vector& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// Fills in the global pose only. A test that reads the local or static pose sets those itself.
ViconWire::Segment Segment(const char* name, ViconWire::Pose global)
{
    ViconWire::Segment segment;
    segment.Name = name;
    segment.Global = global;
    return segment;
}

// A motion-capture server on a free port and a tracker following its subject "Camera".
class ViconRig : public testing::Test
{
protected:
    // The empty multicast address makes the tracker go straight to the host, with no attempt on a
    // group first.
    ViconTrackingSettings Settings() const
    {
        ViconTrackingSettings settings;
        settings.LocalIP = Server.HostName().c_str();
        settings.MulticastAddress = "";
        settings.SubjectName = "Camera";
        return settings;
    }

    // Waiting for the client matters for the frames that follow: one sent earlier would have
    // nobody to receive it. A failed assertion in here leaves this helper, not the test that
    // called it.
    void Start(const ViconTrackingSettings& settings)
    {
        bool started = false;
        Tracker = std::make_unique<ViconTracker>(settings, started);
        ASSERT_TRUE(started);
        ASSERT_TRUE(Server.WaitForClient());
    }

    // The subject can be replaced, so that a test can stream frames which the tracker has to
    // ignore.
    void Send(const std::vector<ViconWire::Segment>& segments, const char* subject = "Camera")
    {
        ASSERT_TRUE(Server.SendFrame({{subject, segments}}));
    }

    // Declared before the tracker and so destroyed after it: the tracker shuts down while its
    // server still exists.
    ViconTestServer Server;
    std::unique_ptr<ViconTracker> Tracker;
};

}

TEST(ViconAxes, TurnMillimetresInTheClientsAxesIntoCentimetresInTheEngines)
{
    struct Case
    {
        uint8_t CoordinateSystem;
        Vector Position;
        Quaternion Rotation;
    };
    // Convention 0 takes (-y, z, x) and divides by ten, so (10, 20, 30) mm becomes (-2, 3, 1) cm.
    // Its quaternion keeps w and takes the same order with the signs turned: (0.2, -0.3, -0.1).
    // The value 9 has no mapping of its own and gives the same result as 2.
    const Case cases[] = {
        {0, {-2.0f, 3.0f, 1.0f}, XYZW(0.2f, -0.3f, -0.1f, 0.9f)},
        {1, {-1.0f, 2.0f, 3.0f}, XYZW(0.1f, -0.2f, -0.3f, 0.9f)},
        {2, {3.0f, -1.0f, 2.0f}, XYZW(0.3f, 0.1f, -0.2f, 0.9f)},
        {9, {3.0f, -1.0f, 2.0f}, XYZW(0.3f, 0.1f, -0.2f, 0.9f)},
    };
    const double translation[3] = {10.0, 20.0, 30.0};
    const double rotation[4] = {0.1, 0.2, 0.3, 0.9};
    for (const Case& c : cases)
    {
        const Vicon::MappedPose mapped = Vicon::ToEngineAxes(translation, rotation, c.CoordinateSystem);
        ExpectPosition(mapped.Position, c.Position);
        EXPECT_FLOAT_EQ(mapped.Rotation.x, c.Rotation.x);
        EXPECT_FLOAT_EQ(mapped.Rotation.y, c.Rotation.y);
        EXPECT_FLOAT_EQ(mapped.Rotation.z, c.Rotation.z);
        EXPECT_FLOAT_EQ(mapped.Rotation.w, c.Rotation.w);
    }
}

// The server streams Z up; each case's pose is the one the client, mapping its axes as the
// tracker asks for that convention, reports as (10, 20, 30) mm and (0.1, 0.2, 0.3, 0.9).
TEST_F(ViconRig, StreamsTheSubjectInTheEnginesAxesAndCentimetres)
{
    struct Case
    {
        uint8_t CoordinateSystem;
        ViconWire::Pose Streamed;
        Vector Position;
        Quaternion Rotation;
    };
    // For convention 1 the client reports (x, z, -y) of what is streamed, so (10, -30, 20) arrives
    // as (10, 20, 30). For convention 2 it reports (z, x, y), so (20, 30, 10) arrives as the same
    // triple. The expected poses therefore equal those of the conversion test above.
    const Case cases[] = {
        {0, {10, 20, 30, 0.1, 0.2, 0.3, 0.9}, {-2.0f, 3.0f, 1.0f}, XYZW(0.2f, -0.3f, -0.1f, 0.9f)},
        {1, {10, -30, 20, 0.1, -0.3, 0.2, 0.9}, {-1.0f, 2.0f, 3.0f}, XYZW(0.1f, -0.2f, -0.3f, 0.9f)},
        {2, {20, 30, 10, 0.2, 0.3, 0.1, 0.9}, {3.0f, -1.0f, 2.0f}, XYZW(0.3f, 0.1f, -0.2f, 0.9f)},
    };
    for (const Case& c : cases)
    {
        ViconTrackingSettings settings = Settings();
        settings.CoordinateSystem = c.CoordinateSystem;
        Start(settings);
        Send({Segment("Root", c.Streamed)});
        const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*Tracker, 1);
        ASSERT_EQ(reports.size(), 1u);
        ExpectPosition(reports[0].Position, c.Position);
        ExpectRotation(reports[0].Rotation, c.Rotation);
        // Start() builds the new tracker before the pointer lets go of the old one. Without this
        // reset, two trackers would follow the server side by side at the start of the next pass.
        Tracker.reset();
    }
}

// Under the default convention x is negated and divided by ten: the 50 mm of "Head" give -5, where
// "Root" would have given -1.
TEST_F(ViconRig, TheLastSegmentOfTheSubjectCarriesTheCamera)
{
    Start(Settings());
    Send({Segment("Root", {10, 0, 0, 0, 0, 0, 1}), Segment("Head", {50, 0, 0, 0, 0, 0, 1})});
    const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*Tracker, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].Position.x, -5.0f);
}

TEST_F(ViconRig, TheSegmentSpaceChoosesWhichPoseIsRead)
{
    // The three poses hold 10, 20 and 30 mm, so the result tells which one was read: global for 0,
    // local for 1, static for 2. The value 3 reads the static pose as well.
    const float expected[] = {-1.0f, -2.0f, -3.0f, -3.0f};
    for (uint8_t space = 0; space < 4; ++space)
    {
        ViconTrackingSettings settings = Settings();
        settings.SegmentSpace = space;
        Start(settings);
        ViconWire::Segment segment = Segment("Root", {10, 0, 0, 0, 0, 0, 1});
        segment.Local = {20, 0, 0, 0, 0, 0, 1};
        segment.Static = {30, 0, 0, 0, 0, 0, 1};
        Send({segment});
        const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*Tracker, 1);
        ASSERT_EQ(reports.size(), 1u);
        // The cast prints the number; a uint8_t would go out as a character.
        EXPECT_FLOAT_EQ(reports[0].Position.x, expected[space]) << int(space);
        Tracker.reset();
    }
}

TEST_F(ViconRig, FramesWithoutTheSubjectBringNoSampleWhileConnected)
{
    Start(Settings());
    // The name differs from the tracker's subject only in case, which is enough for no match. The
    // next frame has the right subject but no segments. The first report must therefore come from
    // the third frame, at -4.
    Send({Segment("Root", {10, 0, 0, 0, 0, 0, 1})}, "camera");
    Send({}, "Camera");
    Send({Segment("Root", {40, 0, 0, 0, 0, 0, 1})});
    const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*Tracker, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].Position.x, -4.0f);
    EXPECT_EQ(Tracker->GetConnectionState(), ConnectionState::Connected);
}

TEST_F(ViconRig, EveryFrameIsHandedOverWithALaterTime)
{
    Start(Settings());
    for (int i = 1; i <= 3; ++i)
        Send({Segment("Root", {10.0 * i, 0, 0, 0, 0, 0, 1})});
    const std::vector<TrackerPose> reports = TessalyTest::TakeReports(*Tracker, 3);
    ASSERT_EQ(reports.size(), 3u);
    // The comparisons are strict, so two frames with an equal time would fail as well. The last
    // position, -3 from 30 mm, shows that the frames also kept their order.
    EXPECT_GT(reports[0].Time, 0.0);
    EXPECT_LT(reports[0].Time, reports[1].Time);
    EXPECT_LT(reports[1].Time, reports[2].Time);
    EXPECT_FLOAT_EQ(reports[2].Position.x, -3.0f);
}

TEST_F(ViconRig, MulticastFallsBackToTheHostAndEmptyMulticastGoesThereAtOnce)
{
    struct Case
    {
        const char* Multicast;
        bool FallsBack;
    };
    for (const Case& c : {Case{"239.0.0.0:44801", true}, Case{"", false}})
    {
        ViconTrackingSettings settings = Settings();
        settings.MulticastAddress = c.Multicast;
        // Also removes the shutdown lines that the tracker of the previous pass left behind.
        TessalyTest::DrainLog();
        Start(settings);
        const auto lines = TessalyTest::DrainLog();
        const std::string host = Server.HostName();
        EXPECT_TRUE(TessalyTest::HasLine(lines, "Attempting to connect to " + host + " ...", Level::Info));
        // Compared with the flag rather than just expected: the warning must be there for the
        // group that nobody transmits on, and must be absent when no group is given.
        EXPECT_EQ(TessalyTest::HasLine(lines,
                                       "Failed to connect to LocalIP " + host +
                                           " | MulticastIP 239.0.0.0:44801, Falling back to local connection.",
                                       Level::Warning),
                  c.FallsBack);
        EXPECT_TRUE(TessalyTest::HasLine(lines, "Successfully connected to Host " + host, Level::Info));
        EXPECT_TRUE(TessalyTest::HasLine(lines, "Successfully created Vicon tracker.", Level::Info));
        Tracker.reset();
    }
}

TEST(ViconTracker, HostThatDoesNotAnswerFailsTheStart)
{
    // The socket stays open until the test ends and nothing ever answers on it, so the attempt to
    // connect has to fail.
    StandInNet::UniqueFd reserved = StandInNet::BindUdp(0);
    const std::string host = "127.0.0.1:" + std::to_string(StandInNet::LocalPort(reserved.Get()));
    ViconTrackingSettings settings;
    settings.LocalIP = host.c_str();
    settings.MulticastAddress = "";
    TessalyTest::DrainLog();
    // Begins as true so that the check sees the constructor write false. The object still exists
    // after a failed start and can be asked for its state.
    bool started = true;
    ViconTracker tracker(settings, started);
    EXPECT_FALSE(started);
    EXPECT_EQ(tracker.GetConnectionState(), ConnectionState::None);
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Failed to connect to Host " + host, Level::Warning));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Failed to Create Vicon tracker.", Level::Error));
}

TEST_F(ViconRig, ServerThatGoesAwayDisconnectsWithOneLineAndNoSamples)
{
    Start(Settings());
    TessalyTest::DrainLog();
    Server.DropClient();
    // The tracker notices the loss some time after the drop, so the state is polled instead of
    // being read once.
    ASSERT_TRUE(TessalyTest::WaitUntil([&] { return Tracker->GetConnectionState() == ConnectionState::None; }));
    // Long enough for several retries, far short of a second line.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Tracker->Update();
    EXPECT_TRUE(Tracker->ReportedSamples().empty());
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Failed to get Vicon frame, reason: NotConnected", Level::Warning));
    Tracker.reset();
    // The connection is already gone, so there is nothing left to disconnect. With a live
    // connection the same line is expected, as the next test shows.
    EXPECT_FALSE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Disconnecting...", Level::Info));
}

TEST_F(ViconRig, ShutsDownWhileTheServerSendsNothing)
{
    Start(Settings());
    TessalyTest::DrainLog();
    // No frame was ever sent, so the destructor must be able to finish without one arriving.
    Tracker.reset();
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Vicon Tracker Shutting Down", Level::Info));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Disconnecting...", Level::Info));
    // A shutdown that was asked for must not be logged as a failure to get a frame.
    for (const LogEntry& line : lines)
        EXPECT_NE(line.Level, Level::Warning) << line.Text;
}
