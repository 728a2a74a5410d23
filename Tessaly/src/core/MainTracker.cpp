#include <string>

#include "core/Log.h"
#include "core/Main.h"
#include "devices/trackers/PushedPoseTracker.h"

namespace Tessaly
{

namespace
{

// The tracker of a mode, or null for a mode without one here. The success flag tells
// whether a member with a link got it started.
std::unique_ptr<Tracker> CreateTracker(TrackerType type, bool& started)
{
    started = true;
    switch (type)
    {
    case TrackerType::LiveLink:
        return std::make_unique<LiveLink::LiveLinkTracker>();
    case TrackerType::Custom:
        return std::make_unique<CustomTracking::CustomTracker>();
    default:
        TESSALY_LOG(Level::Error, std::string("The ") + TrackerTypeName(type) +
                                      " tracker is not available in this build.");
        started = false;
        return nullptr;
    }
}

}

bool Main::StartTracker()
{
    if (ActiveTracker)
    {
        if (ActiveTracker->GetConnectionState() != ConnectionState::None)
            return true;
        TESSALY_LOG(Level::Warning, "A valid tracker is found but it is also disconnected. Restarting tracker.");
        ShutdownTracker();
    }

    const TrackerType mode = GlobalSettingsStore->GetTrackerSettings().TrackingMode;
    const char* name = TrackerTypeName(mode);
    if (name == nullptr)
        return false;
    if (mode == TrackerType::None)
    {
        TESSALY_LOG(Level::Warning, "Starting Tracker Mode : None");
        return false;
    }
    TESSALY_LOG(Level::Info, std::string("Starting Tracker Mode : ") + name);

    bool started = false;
    ActiveTracker = CreateTracker(mode, started);
    if (!started)
        ActiveTracker.reset();
    return ActiveTracker != nullptr;
}

void Main::ShutdownTracker()
{
    if (!ActiveTracker)
    {
        TESSALY_LOG(Level::Warning, "Attempting to shut down tracker when there isn't an active tracker.");
        return;
    }
    CameraState.HasPreviousSample = 0;
    ActiveTracker.reset();
    TESSALY_LOG(Level::Info, "Shutting down tracker.");
}

Tracker* Main::GetTracker()
{
    if (!ActiveTracker)
        TESSALY_LOG(Level::Verbose, "Getting tracker without one active.");
    return ActiveTracker.get();
}

ConnectionState Main::GetTrackerConnectionState() const
{
    return ActiveTracker ? ActiveTracker->GetConnectionState() : ConnectionState::None;
}

bool Main::SetTrackerSettings(const TrackerSettings& settings)
{
    if (GetTrackerConnectionState() != ConnectionState::None)
    {
        TESSALY_LOG_AS("TRACK_SetTrackerSettings", Level::Warning,
                       "Cannot change networking setting while Tracking system is running...");
        return false;
    }
    GlobalSettingsStore->SetTrackerSettings(settings);
    return true;
}

// The Vive tracker list comes with the tracker service; until then no tracker is a Vive one,
// and asking for the tracker only says so when there is none at all.
bool Main::GetViveTrackerCount(uint16_t&)
{
    GetTracker();
    return false;
}

bool Main::GetViveTrackerID(uint16_t, String&)
{
    GetTracker();
    TESSALY_LOG_AS("TRACK_GetViveTrackerIDByIndex", Level::Warning,
                   "Trying to get tracker ID without a valid Vive Tracker.");
    return false;
}

bool Main::GetActiveViveTrackerIndex(uint16_t& index)
{
    index = 0;
    GetTracker();
    TESSALY_LOG_AS("TRACK_GetActiveViveTrackerIndex", Level::Warning,
                   "Trying to get active Vive tracker index while in the wrong mode.");
    return false;
}

bool Main::SetActiveViveTrackerIndex(uint16_t)
{
    GetTracker();
    TESSALY_LOG_AS("TRACK_SetActiveViveTrackerIndex", Level::Warning,
                   "Trying to set active Vive tracker index while in the wrong mode.");
    return false;
}

bool Main::UpdateCustomTracker(const Vector& position, const Rotator& rotation, double seconds)
{
    if (UpdatePushedTracker(TrackerType::Custom, position, rotation, seconds, Timecode()))
        return true;
    if (GlobalSettingsStore->GetTrackerSettings().TrackingMode != TrackerType::Custom)
        TESSALY_LOG(Level::Verbose, "Failed to update custom Tracker - wrong tracking mode.");
    return false;
}

bool Main::UpdateLiveLinkTracker(const Vector& position, const Rotator& rotation, double seconds,
                                 const Timecode& timecode)
{
    if (UpdatePushedTracker(TrackerType::LiveLink, position, rotation, seconds, timecode))
        return true;
    if (GlobalSettingsStore->GetTrackerSettings().TrackingMode != TrackerType::LiveLink)
        TESSALY_LOG(Level::Verbose, "Failed to update live link Tracker - wrong tracking mode.");
    return false;
}

// The camera follows the pushed pose within the same call.
bool Main::UpdatePushedTracker(TrackerType type, const Vector& position, const Rotator& rotation, double seconds,
                               const Timecode& timecode)
{
    if (!ActiveTracker || ActiveTracker->GetTrackerType() != type)
        return false;
    static_cast<PushedPoseTracker&>(*ActiveTracker).Push(position, rotation, seconds, timecode);
    HandOverTrackerSamples();
    return true;
}

void Main::HandOverTrackerSamples()
{
    for (const TrackerPose& sample : ActiveTracker->ReportedSamples())
        CameraState.UpdateFromTracker(sample);
    ActiveTracker->ClearReportedSamples();
}

}
