#pragma once

#include <mutex>
#include <vector>

#include "devices/trackers/Tracker.h"

namespace Tessaly
{

// A tracker fed by a thread of its own link (an SDK callback, a receive thread). That thread
// only queues samples, under the queue's lock; the frame update drains the queue in order on
// the game thread and reports every sample whose time differs from the last one reported, so
// a frame that brings several new samples reports them all, not just the newest.
class QueuedPoseTracker : public Tracker
{
public:
    void Update() override;

protected:
    // Any thread.
    void Enqueue(const TrackerPose& sample);

private:
    std::mutex QueueLock;
    std::vector<TrackerPose> Queue; // guarded by QueueLock
    std::vector<TrackerPose> Draining;
    double LastReportedTime = -1.0;
};

}
