/*
 * Takes in the global settings records and passes on what a change in them sets off. A setter
 * compares the incoming record, clamped first where some values are out of range, with the stored
 * one and marks its section only when they differ. Effects beyond the records go through Owner:
 * Main hands axis changes to the camera state and looks up take versions among the project's
 * recordings. Order matters there: axis locks and previewed additive channels are handled while
 * the old record is still stored, the take version once the new one is.
 */
#include "core/GlobalSettings.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Tessaly
{

namespace
{

// Stores next when it differs; says whether it did.
template <typename Record>
bool Replace(Record& stored, const Record& next)
{
    if (stored == next)
        return false;
    stored = next;
    return true;
}

// Written so that a NaN stays as it is: only a true negative is raised.
float AtLeastZero(float value)
{
    return value < 0.0f ? 0.0f : value;
}

// Number is named explicitly in the call so that the int literal converts to the field's own type;
// std::max could not deduce one type from two.
template <typename Number>
Number AtLeastOne(Number value)
{
    return std::max<Number>(value, 1);
}

}

GlobalSettings::GlobalSettings(StoreOwner& owner) : Owner(owner)
{
    // Main builds this object before the project store that its HighestTakeVersion reads, so
    // nothing called from here may rely on Owner.
    AddBuiltInPresets();
}

void GlobalSettings::SetMiscellaneousSettings(const MiscellaneousSettings& settings)
{
    if (Replace(Miscellaneous, settings))
        Mark(GlobalSection::Miscellaneous);
}

void GlobalSettings::SetVideoRecordingSettings(const VideoRecordingSettings& settings)
{
    // The take video's frame time is one over this.
    VideoRecordingSettings clamped = settings;
    clamped.FrameRate = AtLeastOne(clamped.FrameRate);
    // The clamped copy is compared, not the input: a frame rate of 0 sent twice is stored as 1 the
    // first time and finds 1 equal to 1 the second, so no further mark follows.
    if (Replace(VideoRecording, clamped))
        Mark(GlobalSection::VideoRecording);
}

void GlobalSettings::SetScalingSettings(const ScalingSettings& settings)
{
    ScalingSettings clamped = settings;
    // Zero is a permitted scale: -2 becomes 0, while 0 and 0.5 stay.
    clamped.X = AtLeastZero(clamped.X);
    clamped.Y = AtLeastZero(clamped.Y);
    clamped.Z = AtLeastZero(clamped.Z);
    if (Replace(Scaling, clamped))
        Mark(GlobalSection::Scaling);
}

void GlobalSettings::SetTrackingSettings(const TrackingSettings& settings)
{
    if (Replace(Tracking, settings))
        Mark(GlobalSection::Tracking);
}

void GlobalSettings::SetAxisInputSettings(const AxisInputSettings& settings)
{
    if (AxisInput == settings)
        return;
    // Needs the old and the new record together, so it runs before the assignment; Replace would
    // already have overwritten the old one.
    Owner.RebaseAxisLocks(AxisInput, settings);
    AxisInput = settings;
    Mark(GlobalSection::AxisInput);
}

void GlobalSettings::SetRecordingSettings(const RecordingSettings& settings, bool renumberVersion)
{
    if (!Replace(Recording, settings))
        return;
    // Runs after the new record is stored because the lookup uses its RecordingName, and it
    // overwrites the Version that came with settings. An unchanged record has returned above, so
    // it is never renumbered.
    if (renumberVersion)
        UpdateTakeVersion();
    Mark(GlobalSection::Recording);
}

void GlobalSettings::SetTrackerSettings(const TrackerSettings& settings)
{
    TrackerSettings clamped = settings;
    clamped.Optitrack.ServerCommandPort = AtLeastOne(clamped.Optitrack.ServerCommandPort);
    clamped.Optitrack.ServerDataPort = AtLeastOne(clamped.Optitrack.ServerDataPort);
    if (Replace(Tracker, clamped))
        Mark(GlobalSection::Tracker);
}

void GlobalSettings::SetCompanionAppSettings(const CompanionAppSettings& settings)
{
    CompanionAppSettings clamped = settings;
    clamped.Port = AtLeastOne(clamped.Port);
    if (Replace(CompanionApp, clamped))
        Mark(GlobalSection::CompanionApp);
}

void GlobalSettings::SetExportSettings(const ReviewExportSettings& settings)
{
    // An image export needs a worker, a width to scale to and a quality the encoder takes.
    ReviewExportSettings clamped = settings;
    clamped.MaxNumExportThreads = AtLeastOne(clamped.MaxNumExportThreads);
    clamped.ImageSettings.Width = AtLeastOne(clamped.ImageSettings.Width);
    // A quality of 0 becomes 1 and 150 becomes 100.
    clamped.ImageSettings.JPGQuality = std::clamp<uint8_t>(clamped.ImageSettings.JPGQuality, 1, 100);
    if (Replace(Export, clamped))
        Mark(GlobalSection::Export);
}

void GlobalSettings::SetHUDSettings(const HUDSettings& settings)
{
    if (Replace(HUD, settings))
        Mark(GlobalSection::HUDAndCameraProfiles);
}

void GlobalSettings::SetAdditiveRecordingSettings(const AdditiveRecordingSettings& settings,
                                                  AdditiveChangeSource source)
{
    if (AdditiveRecording == settings)
        return;
    if (Owner.IsAdditiveInPreview())
    {
        // The preview toggles follow this order, whatever order the record lists them in.
        const std::pair<uint8_t AdditiveRecordingSettings::*, AdditiveChannel> channels[] = {
            {&AdditiveRecordingSettings::Location, AdditiveChannel::Location},
            {&AdditiveRecordingSettings::Rotation, AdditiveChannel::Rotation},
            {&AdditiveRecordingSettings::FStop, AdditiveChannel::FStop},
            {&AdditiveRecordingSettings::FocalLength, AdditiveChannel::FocalLength},
            {&AdditiveRecordingSettings::FocusDistance, AdditiveChannel::FocusDistance},
        };
        // Compares against the record still stored, so the assignment must stay below this loop.
        // If Location and FStop differ, Owner gets two calls, Location first.
        for (const auto& [mode, channel] : channels)
            if (AdditiveRecording.*mode != settings.*mode)
                Owner.ApplyAdditiveChannelChange(channel);
    }
    AdditiveRecording = settings;
    // From here on a change is not reported back to its source: one from CompanionApp marks the
    // section and fires the event, but is not marked for the companion again.
    if (source != AdditiveChangeSource::SettingsReader)
        Mark(GlobalSection::AdditiveRecording);
    if (source != AdditiveChangeSource::CompanionApp)
        Owner.MarkAdditiveSettingsForCompanion();
    if (source != AdditiveChangeSource::Host)
        Fire(OnAdditiveRecordingSettingsModified);
}

void GlobalSettings::UpdateTakeVersion()
{
    // With a highest version of 7 the next is 8; with no take of that name it is 1.
    const std::optional<uint16_t> highest = Owner.HighestTakeVersion(Recording.RecordingName);
    // One above 65535 wraps to 0, as the 16-bit version always has.
    Recording.Version = highest ? static_cast<uint16_t>(*highest + 1) : uint16_t{1};
}

}
