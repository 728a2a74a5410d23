#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "devices/trackers/Tracker.h"

namespace Tessaly
{

// What the frame update takes of a sample whose time equals the last one reported: it is not
// reported, but the pose follows it, whole or in its position only.
enum class RepeatedTimeSample : uint8_t
{
    TakesPose,
    TakesPositionOnly,
};

// A tracker fed by a thread of its own link (an SDK callback, a receive thread). That thread
// only queues samples, under the queue's lock; the frame update drains the queue in order on
// the game thread and reports every sample whose time differs from the last one reported, so
// a frame that brings several new samples reports them all, not just the newest.
class QueuedPoseTracker : public Tracker
{
public:
    // A frame update that stalls for this long loses the older half of what waits.
    static constexpr size_t MaxQueuedSamples = size_t{1} << 16;

    explicit QueuedPoseTracker(RepeatedTimeSample repeated = RepeatedTimeSample::TakesPose);

    void Update() override;

    // Any thread.
    void Enqueue(const TrackerPose& sample);

private:
    const RepeatedTimeSample Repeated;
    std::mutex QueueLock;
    std::vector<TrackerPose> Queue; // guarded by QueueLock
    bool Overflowed = false;        // guarded by QueueLock
    std::vector<TrackerPose> Draining;
    double LastReportedTime = -1.0;
};

}
