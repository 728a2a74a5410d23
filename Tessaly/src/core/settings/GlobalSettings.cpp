/*
 * Takes whole setting records, corrects values that are out of range, and stores a record only
 * when it then differs from the stored one, which normally marks its section as changed. Since
 * correction comes before comparison, a value corrected back to the stored one counts as no
 * change. A setter that returns false has left the stored record whole. The axis, recording and
 * additive setters also work with the owner, and there the order of calling it and storing
 * matters.
 */
#include "core/settings/GlobalSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "core/Log.h"
#include "takes/RecordingVideoWriter.h"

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

// A non-finite value would be written as null and poison whatever it scales: the stored one stays.
float FiniteOr(float value, float stored)
{
    return std::isfinite(value) ? value : stored;
}

// The type is named to std::max because the literal 1 is an int, and deduction would fail for a
// field of another type, such as an unsigned or narrower one.
template <typename Number>
Number AtLeastOne(Number value)
{
    return std::max<Number>(value, 1);
}

// An endless pre-roll never starts the take, and the settings file could not even hold it.
bool IsUsablePreRoll(float seconds, const char* setter, const char* settingsName)
{
    if (std::isfinite(seconds))
        return true;
    TESSALY_LOG_AS(setter, Level::Warning,
                   "Refused a pre-roll of " + std::to_string(seconds) + " seconds: the " + settingsName +
                       " stay as they were.");
    return false;
}

}

// Filling the maps marks no section, so a new store does not count as dirty. The owner is held by
// reference and has to outlive the store.
GlobalSettings::GlobalSettings(StoreOwner& owner) : Owner(owner)
{
    AddBuiltInPresets();
}

void GlobalSettings::SetMiscellaneousSettings(const MiscellaneousSettings& settings)
{
    // Each number falls back on its own, so one bad value does not cost the rest: a NaN near plane
    // with a far plane of 5000 keeps the stored near plane and takes the 5000.
    MiscellaneousSettings finite = settings;
    finite.NearClipPlane = FiniteOr(finite.NearClipPlane, Miscellaneous.NearClipPlane);
    finite.FarClipPlane = FiniteOr(finite.FarClipPlane, Miscellaneous.FarClipPlane);
    finite.CameraShapeScale = FiniteOr(finite.CameraShapeScale, Miscellaneous.CameraShapeScale);
    if (Replace(Miscellaneous, finite))
        Mark(GlobalSection::Miscellaneous);
}

bool GlobalSettings::SetVideoRecordingSettings(const VideoRecordingSettings& settings)
{
    // The two ends differ: a rate that is too high refuses the whole record, its other fields
    // included, while a rate of 0 is raised to 1 and the rest is stored.
    if (settings.FrameRate > RecordingVideoWriter::MaximumFrameRate)
    {
        TESSALY_LOG(Level::Warning, "Refused a video frame rate of " + std::to_string(settings.FrameRate) +
                                        ": the take video takes at most " +
                                        std::to_string(RecordingVideoWriter::MaximumFrameRate) +
                                        " frames a second. The video recording settings stay as they were.");
        return false;
    }
    // The take video's frame time is one over this.
    VideoRecordingSettings clamped = settings;
    clamped.FrameRate = AtLeastOne(clamped.FrameRate);
    if (Replace(VideoRecording, clamped))
        Mark(GlobalSection::VideoRecording);
    return true;
}

void GlobalSettings::SetScalingSettings(const ScalingSettings& settings)
{
    ScalingSettings clamped = settings;
    // The finite test must come first, or minus infinity would be clamped to 0 instead of being
    // replaced. With 2 stored, NaN and minus infinity both leave 2, while -3 gives 0.
    clamped.X = AtLeastZero(FiniteOr(clamped.X, Scaling.X));
    clamped.Y = AtLeastZero(FiniteOr(clamped.Y, Scaling.Y));
    clamped.Z = AtLeastZero(FiniteOr(clamped.Z, Scaling.Z));
    if (Replace(Scaling, clamped))
        Mark(GlobalSection::Scaling);
}

void GlobalSettings::SetTrackingSettings(const TrackingSettings& settings)
{
    TrackingSettings finite = settings;
    finite.ComfortTilt = FiniteOr(finite.ComfortTilt, Tracking.ComfortTilt);
    finite.UpOrientation = FiniteOr(finite.UpOrientation, Tracking.UpOrientation);
    finite.TrackingToWorldUnits = FiniteOr(finite.TrackingToWorldUnits, Tracking.TrackingToWorldUnits);
    if (Replace(Tracking, finite))
        Mark(GlobalSection::Tracking);
}

void GlobalSettings::SetAxisInputSettings(const AxisInputSettings& settings)
{
    if (AxisInput == settings)
        return;
    // The owner needs the old and the new locks side by side, while the old ones are still stored.
    // That is why this setter compares by hand: Replace would already have overwritten them.
    Owner.RebaseAxisLocks(AxisInput, settings);
    AxisInput = settings;
    Mark(GlobalSection::AxisInput);
}

bool GlobalSettings::SetRecordingSettings(const RecordingSettings& settings, bool renumberVersion)
{
    if (!IsUsablePreRoll(settings.PreRollSeconds, __func__, "recording settings"))
        return false;
    // Takes are read at time x speed and their frame count divides by it: only a finite speed
    // above 0 is taken.
    RecordingSettings checked = settings;
    // A bad speed does not refuse the record. With 1 stored, an incoming 0, -2 or NaN leaves the
    // speed at 1 and the other fields are still taken.
    if (!(std::isfinite(checked.RecordingSpeed) && checked.RecordingSpeed > 0.0f))
        checked.RecordingSpeed = Recording.RecordingSpeed;
    // A record equal to the stored one is accepted, but neither renumbers nor marks.
    if (!Replace(Recording, checked))
        return true;
    // Has to follow the store: it looks up takes by the new recording name and overwrites the
    // version that came with the record.
    if (renumberVersion)
        UpdateTakeVersion();
    Mark(GlobalSection::Recording);
    return true;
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

void GlobalSettings::SetCompanionLinkAccess(const CompanionLinkAccess& access)
{
    // Access and port share one section, so changing both leaves one dirty section, not two.
    if (Replace(CompanionAccess, access))
        Mark(GlobalSection::CompanionApp);
}

void GlobalSettings::SetExportSettings(const ReviewExportSettings& settings)
{
    // An image export needs a worker, a width to scale to and a quality the encoder takes.
    ReviewExportSettings clamped = settings;
    clamped.MaxNumExportThreads = AtLeastOne(clamped.MaxNumExportThreads);
    clamped.ImageSettings.Width = AtLeastOne(clamped.ImageSettings.Width);
    // A quality of 0 becomes 1, and 250 becomes 100.
    clamped.ImageSettings.JPGQuality = std::clamp<uint8_t>(clamped.ImageSettings.JPGQuality, 1, 100);
    if (Replace(Export, clamped))
        Mark(GlobalSection::Export);
}

void GlobalSettings::SetHUDSettings(const HUDSettings& settings)
{
    // The HUD shares its section with the camera profiles, so an edit to either moves the same
    // counter.
    if (Replace(HUD, settings))
        Mark(GlobalSection::HUDAndCameraProfiles);
}

void GlobalSettings::SetRemoteControlSettings(const RemoteControlSettings& settings)
{
    if (Replace(RemoteControl, settings))
        Mark(GlobalSection::RemoteControl);
}

bool GlobalSettings::SetAdditiveRecordingSettings(const AdditiveRecordingSettings& settings,
                                                  ChangeSource source)
{
    if (!IsUsablePreRoll(settings.PreRollSeconds, __func__, "additive recording settings"))
        return false;
    if (AdditiveRecording == settings)
        return true;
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
        // Runs while the old record is still stored, as the comparison needs it. A record that
        // changes FStop and Location gives two calls, Location first; one that changes only the
        // pre-roll gives none.
        for (const auto& [mode, channel] : channels)
            if (AdditiveRecording.*mode != settings.*mode)
                Owner.ApplyAdditiveChannelChange(channel);
    }
    // Stored before anyone is told, so that a listener reading the settings back gets the new
    // ones.
    AdditiveRecording = settings;
    // Each of the three tests leaves out the one side that already has the change: the file it was
    // read from, the tablet or the host.
    if (source != ChangeSource::SettingsFile)
        Mark(GlobalSection::AdditiveRecording);
    if (source != ChangeSource::CompanionApp)
        Owner.MarkAdditiveSettingsForCompanion();
    if (source != ChangeSource::Host)
        Fire(OnAdditiveRecordingSettingsModified);
    return true;
}

// With a highest take of 7 the version becomes 8; with no take of that name it is 1. It marks
// nothing itself: SetRecordingSettings does so after the call.
void GlobalSettings::UpdateTakeVersion()
{
    const std::optional<uint16_t> highest = Owner.HighestTakeVersion(Recording.RecordingName);
    // One above 65535 wraps to 0, as the 16-bit version always has.
    Recording.Version = highest ? static_cast<uint16_t>(*highest + 1) : uint16_t{1};
}

}
