#include "devices/trackers/QueuedPoseTracker.h"

#include <string>

#include "core/Log.h"

namespace Tessaly
{

QueuedPoseTracker::QueuedPoseTracker(RepeatedTimeSample repeated) : Repeated(repeated) {}

void QueuedPoseTracker::Enqueue(const TrackerPose& sample)
{
    std::lock_guard lock(QueueLock);
    if (Queue.size() >= MaxQueuedSamples)
    {
        // Halved rather than trimmed by one, so a lasting stall costs no copy per sample.
        Queue.erase(Queue.begin(), Queue.begin() + MaxQueuedSamples / 2);
        if (!Overflowed)
            TESSALY_LOG(Level::Warning, "The frame update has not taken tracker samples for too long; dropped the " +
                                            std::to_string(MaxQueuedSamples / 2) + " oldest.");
        Overflowed = true;
    }
    Queue.push_back(sample);
}

void QueuedPoseTracker::Update()
{
    {
        // Swapped out, so the link's thread never waits while the camera takes the samples.
        std::lock_guard lock(QueueLock);
        Draining.swap(Queue);
        Overflowed = false;
    }
    for (const TrackerPose& sample : Draining)
    {
        if (sample.Time == LastReportedTime)
        {
            if (Repeated == RepeatedTimeSample::TakesPositionOnly)
                Pose.Position = sample.Position;
            else
                Pose = sample;
            continue;
        }
        LastReportedTime = sample.Time;
        Report(sample);
    }
    Draining.clear();
}

}
