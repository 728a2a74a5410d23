#include <optional>
#include <string>

#include "core/Log.h"
#include "core/Main.h"
#include "devices/trackers/PushedPoseTracker.h"
#include "devices/trackers/arkit/ARKitTracker.h"
#include "devices/trackers/optitrack/NatnetTracker.h"
#include "devices/trackers/vicon/ViconTracker.h"
#include "devices/trackers/vive/ViveTracker.h"

namespace Tessaly
{

namespace
{

// The tracker of a mode, or null for None. The success flag tells
// whether a member with a link got it started.
std::unique_ptr<Tracker> CreateTracker(Main& core, TrackerType type, const TrackerSettings& settings,
                                       const String& binaryDirectory, bool& started)
{
    started = true;
    switch (type)
    {
    case TrackerType::ARKit:
        return std::make_unique<ARKit::ARKitTracker>(core, started);
    case TrackerType::Vive:
        return std::make_unique<Vive::ViveTracker>(binaryDirectory.c_str(), started);
    case TrackerType::Optitrack:
        return std::make_unique<Optitrack::NatnetTracker>(settings.Optitrack, started);
    case TrackerType::Vicon:
        return std::make_unique<Vicon::ViconTracker>(settings.Vicon, started);
    case TrackerType::LiveLink:
        return std::make_unique<LiveLink::LiveLinkTracker>();
    case TrackerType::Custom:
        return std::make_unique<CustomTracking::CustomTracker>();
    default: // None, which StartTracker answers itself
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

    const TrackerSettings& settings = GlobalSettingsStore->GetTrackerSettings();
    const TrackerType mode = settings.TrackingMode;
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
    ActiveTracker = CreateTracker(*this, mode, settings, BinaryDirectory, started);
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

namespace
{

Vive::ViveTracker* AsViveTracker(Tracker* tracker)
{
    return tracker && tracker->GetTrackerType() == TrackerType::Vive ? static_cast<Vive::ViveTracker*>(tracker)
                                                                     : nullptr;
}

}

// Without a Vive tracker there is no list, and nothing to say about it.
bool Main::GetViveTrackerCount(uint16_t& count)
{
    Vive::ViveTracker* vive = AsViveTracker(GetTracker());
    const std::optional<uint16_t> listed = vive ? vive->Link().Trackers().TrackerCount() : std::nullopt;
    if (listed)
        count = *listed;
    return listed.has_value();
}

bool Main::GetViveTrackerID(uint16_t index, String& id)
{
    Vive::ViveTracker* vive = AsViveTracker(GetTracker());
    if (!vive)
    {
        TESSALY_LOG_AS("TRACK_GetViveTrackerIDByIndex", Level::Warning,
                       "Trying to get tracker ID without a valid Vive Tracker.");
        return false;
    }
    const std::optional<std::string> listed = vive->Link().Trackers().TrackerID(index);
    id = listed ? String(listed->c_str()) : String("NULL");
    return listed.has_value();
}

bool Main::GetActiveViveTrackerIndex(uint16_t& index)
{
    index = 0;
    Vive::ViveTracker* vive = AsViveTracker(GetTracker());
    if (!vive)
    {
        TESSALY_LOG_AS("TRACK_GetActiveViveTrackerIndex", Level::Warning,
                       "Trying to get active Vive tracker index while in the wrong mode.");
        return false;
    }
    const std::optional<uint16_t> active = vive->Link().Trackers().ActiveTrackerIndex();
    if (active)
        index = *active;
    return active.has_value();
}

bool Main::SetActiveViveTrackerIndex(uint16_t index)
{
    Vive::ViveTracker* vive = AsViveTracker(GetTracker());
    if (!vive)
    {
        TESSALY_LOG_AS("TRACK_SetActiveViveTrackerIndex", Level::Warning,
                       "Trying to set active Vive tracker index while in the wrong mode.");
        return false;
    }
    return vive->Link().Trackers().SetActiveTrackerIndex(index);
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

void Main::UpdateActiveTracker()
{
    if (!ActiveTracker)
        return;
    ActiveTracker->Update();
    HandOverTrackerSamples();
}

void Main::HandOverTrackerSamples()
{
    for (const TrackerPose& sample : ActiveTracker->ReportedSamples())
        HandOverTrackerSample(sample);
    ActiveTracker->ClearReportedSamples();
}

}
