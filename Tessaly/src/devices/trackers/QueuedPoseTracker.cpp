#include "devices/trackers/QueuedPoseTracker.h"

namespace Tessaly
{

void QueuedPoseTracker::Enqueue(const TrackerPose& sample)
{
    std::lock_guard lock(QueueLock);
    Queue.push_back(sample);
}

void QueuedPoseTracker::Update()
{
    {
        // Swapped out, so the link's thread never waits while the camera takes the samples.
        std::lock_guard lock(QueueLock);
        Draining.swap(Queue);
    }
    for (const TrackerPose& sample : Draining)
    {
        Pose = sample;
        if (sample.Time == LastReportedTime)
            continue;
        LastReportedTime = sample.Time;
        Report(sample);
    }
    Draining.clear();
}

}
