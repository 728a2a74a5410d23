#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "devices/trackers/QueuedPoseTracker.h"

namespace
{

using Tessaly::TrackerPose;

// A link whose thread is the test: it queues what it is given.
class ScriptedLinkTracker final : public Tessaly::QueuedPoseTracker
{
public:
    Tessaly::ConnectionState GetConnectionState() const override { return Tessaly::ConnectionState::Connected; }
    Tessaly::TrackerType GetTrackerType() const override { return Tessaly::TrackerType::Vive; }
    void Receive(float x, double time) { Enqueue({{x, 0.0f, 0.0f}, {}, time, {}}); }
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
    EXPECT_TRUE(tracker.ReportedSamples().empty());
    EXPECT_EQ(tracker.Pose.Position.x, 4.0f);
}

TEST(QueuedPoseTracker, FirstSampleAtTimeZeroIsReported)
{
    ScriptedLinkTracker tracker;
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

}
