#pragma once

#include "devices/trackers/Tracker.h"

namespace Tessaly
{

// A tracker whose poses the host pushes from the engine: it is always connected and its
// frame update has nothing to do, since each pose is reported when it arrives.
class PushedPoseTracker : public Tracker
{
public:
    ConnectionState GetConnectionState() const override { return ConnectionState::Connected; }
    void Update() override {}

    // A position or rotation with a non-finite component, or a non-finite time, keeps the
    // previous one; the rest of the sample is taken and reported.
    void Push(const Vector& position, const Rotator& rotation, double seconds, const ::Tessaly::Timecode& timecode);
};

namespace CustomTracking
{

// Poses pushed through TRACK_UpdateCustomTracker.
class CustomTracker final : public PushedPoseTracker
{
public:
    CustomTracker();
    TrackerType GetTrackerType() const override { return TrackerType::Custom; }
};

}

namespace LiveLink
{

// Samples of the engine's LiveLink subject, pushed by the host with their timecode.
class LiveLinkTracker final : public PushedPoseTracker
{
public:
    TrackerType GetTrackerType() const override { return TrackerType::LiveLink; }
};

}

}
