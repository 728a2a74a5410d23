/*
 * Drives a pose tracker's sample queue without a device: a test subclass exposes the enqueue call,
 * Update() moves what is queued into the pose and the reported samples, and the tests read both.
 * Tests that run several updates clear the reported samples in between, so that each read shows
 * only new ones. The cases cover repeated times, a first time of zero, a second thread as
 * producer, and a queue that overflows.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "devices/trackers/QueuedPoseTracker.h"
#include "support/LogCapture.h"

namespace
{

using Tessaly::TrackerPose;

// A link whose thread is the test: it queues what it is given.
class ScriptedLinkTracker final : public Tessaly::QueuedPoseTracker
{
public:
    using QueuedPoseTracker::QueuedPoseTracker;
    Tessaly::ConnectionState GetConnectionState() const override { return Tessaly::ConnectionState::Connected; }
    Tessaly::TrackerType GetTrackerType() const override { return Tessaly::TrackerType::Vive; }
    void Receive(float x, double time, float yaw = 0.0f) { Enqueue({{x, 0.0f, 0.0f}, {yaw, 0.0f, 0.0f}, time, {}}); }
};

std::vector<double> ReportedTimes(const Tessaly::Tracker& tracker)
{
    std::vector<double> times;
    for (const TrackerPose& sample : tracker.ReportedSamples())
        times.push_back(sample.Time);
    return times;
}

TEST(QueuedPoseTracker, ReportsEverySampleWithANewTimeInQueueOrder)
{
    ScriptedLinkTracker tracker;
    tracker.Receive(1.0f, 1.0);
    tracker.Receive(2.0f, 1.0);
    tracker.Receive(3.0f, 2.0);
    tracker.Update();
    EXPECT_EQ(ReportedTimes(tracker), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(tracker.ReportedSamples()[1].Position.x, 3.0f);
    EXPECT_EQ(tracker.Pose.Position.x, 3.0f); // the pose ends with the last sample taken

    tracker.ClearReportedSamples();
    tracker.Receive(4.0f, 2.0); // same time as the last one reported, in a later frame
    tracker.Update();
    // Clearing the reports does not forget the last reported time: the sample at 2.0 still counts
    // as a repeat, so it moves the pose to x 4 but adds no report.
    EXPECT_TRUE(tracker.ReportedSamples().empty());
    EXPECT_EQ(tracker.Pose.Position.x, 4.0f);
}

TEST(QueuedPoseTracker, FirstSampleAtTimeZeroIsReported)
{
    ScriptedLinkTracker tracker;
    // Zero must not double as "nothing reported yet", or this first sample would pass for a
    // repeat.
    tracker.Receive(0.0f, 0.0);
    tracker.Update();
    EXPECT_EQ(ReportedTimes(tracker), std::vector<double>{0.0});
}

TEST(QueuedPoseTracker, SamplesQueuedByAnotherThreadAreAllReportedOnce)
{
    ScriptedLinkTracker tracker;
    constexpr int Count = 2000;
    std::thread link([&] {
        for (int i = 1; i <= Count; ++i)
            tracker.Receive(static_cast<float>(i), i);
    });
    std::vector<double> times;
    // Updates run while the thread is still queueing, so both sides use the queue at once. The
    // check after the join finds duplicates and a wrong order, since times[i] must be i + 1.
    while (times.size() < Count)
    {
        tracker.Update();
        const std::vector<double> frame = ReportedTimes(tracker);
        times.insert(times.end(), frame.begin(), frame.end());
        tracker.ClearReportedSamples();
    }
    link.join();
    for (int i = 0; i < Count; ++i)
        ASSERT_EQ(times[i], i + 1);
}

TEST(QueuedPoseTracker, RepeatedTimeMovesThePoseWholeOrInPositionOnly)
{
    struct Case
    {
        Tessaly::RepeatedTimeSample Repeated;
        float Yaw;
    };
    const Case cases[] = {
        {Tessaly::RepeatedTimeSample::TakesPose, 20.0f},
        {Tessaly::RepeatedTimeSample::TakesPositionOnly, 10.0f},
    };
    for (const Case& c : cases)
    {
        ScriptedLinkTracker tracker(c.Repeated);
        tracker.Receive(1.0f, 1.0, 10.0f);
        // Same time, so one report in either mode. x goes to 2 in both, while yaw follows to 20 or
        // stays at 10.
        tracker.Receive(2.0f, 1.0, 20.0f);
        tracker.Update();
        EXPECT_EQ(ReportedTimes(tracker), std::vector<double>{1.0});
        EXPECT_EQ(tracker.Pose.Position.x, 2.0f);
        EXPECT_EQ(tracker.Pose.Rotation.Yaw, c.Yaw);
    }
}

TEST(QueuedPoseTracker, AStalledFrameUpdateLosesTheOlderHalfOnly)
{
    using Tessaly::QueuedPoseTracker;
    ScriptedLinkTracker tracker;
    // The limit is 65536, so 65546 samples wait here. Passing it drops the oldest 32768 in one go,
    // which leaves 32778 samples with the times 32769 to 65546 and a single log line.
    const size_t queued = QueuedPoseTracker::MaxQueuedSamples + 10;
    for (size_t i = 1; i <= queued; ++i)
        tracker.Receive(0.0f, static_cast<double>(i));
    tracker.Update();
    const std::vector<double> times = ReportedTimes(tracker);
    ASSERT_EQ(times.size(), QueuedPoseTracker::MaxQueuedSamples / 2 + 10);
    EXPECT_EQ(times.front(), static_cast<double>(QueuedPoseTracker::MaxQueuedSamples / 2 + 1));
    EXPECT_EQ(times.back(), static_cast<double>(queued));
    const auto lines = TessalyTest::DrainLog();
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, "dropped the 32768 oldest.", Tessaly::Level::Warning));
}

}
