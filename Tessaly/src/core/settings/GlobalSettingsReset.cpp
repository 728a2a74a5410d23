/*
 * Puts the global settings back to their defaults and holds the default tracking scale that the
 * reset uses. ResetToDefaults adds the built-in presets, sends default records through the
 * setters, then writes the scale and the frame-rate choice directly. The scale is atomic, so one
 * thread may set it while another reads it.
 */
#include <atomic>

#include "core/settings/GlobalSettings.h"

namespace Tessaly
{

namespace
{

// Set by the core's initialisation; until then a reset uses 1.
std::atomic<float> DefaultTrackingToWorldUnits{1.0f};

constexpr const char* ResetFrameRateName = "30";

}

void GlobalSettings::SetDefaultTrackingToWorldUnits(float unitsPerTrackingUnit)
{
    DefaultTrackingToWorldUnits.store(unitsPerTrackingUnit);
}

float GlobalSettings::GetDefaultTrackingToWorldUnits()
{
    return DefaultTrackingToWorldUnits.load();
}

void GlobalSettings::ResetToDefaults()
{
    // Must come before the search at the end, which can find only presets already in FrameRates.
    AddBuiltInPresets();
    SetVideoRecordingSettings(VideoRecordingSettings{});
    SetScalingSettings(ScalingSettings{});
    SetTrackingSettings(TrackingSettings{});
    SetAxisInputSettings(AxisInputSettings{});
    SetRecordingSettings(RecordingSettings{}, false);
    SetTrackerSettings(TrackerSettings{});
    SetCompanionAppSettings(CompanionAppSettings{});
    SetCompanionLinkAccess(CompanionLinkAccess{});
    SetExportSettings(ReviewExportSettings{});
    SetHUDSettings(HUDSettings{});
    SetAdditiveRecordingSettings(AdditiveRecordingSettings{}, ChangeSource::Host);

    // Stored without a mark, so resetting a store that holds its defaults leaves it clean.
    Tracking.TrackingToWorldUnits = GetDefaultTrackingToWorldUnits();
    // Stays 0 when no preset is named "30"; the first match ends the search.
    Recording.FrameRatePreset = 0;
    for (const auto& [id, preset] : FrameRates)
    {
        if (preset.Name == ResetFrameRateName)
        {
            Recording.FrameRatePreset = id;
            break;
        }
    }
}

}
