/*
 * Changes the project's settings in memory and counts which sections differ from what was last
 * saved. A typical setter returns early when the value is unchanged, otherwise stores it, counts
 * its section and then fires its callback, if it has one, so listeners already see the new value.
 * GlobalSettings is only read, for the additive recording mode; the StoreOwner tells whether a
 * take is running and receives its focus method.
 */
#include "core/settings/ProjectSettings.h"

#include <algorithm>
#include <utility>

#include "core/settings/GlobalSettings.h"
#include "core/settings/StoreOwner.h"

namespace Tessaly
{

namespace
{

// The additive channel mode bit that lets live changes through.
constexpr uint8_t AdditiveAddsLiveChanges = 2;

template <typename T>
bool SameStorage(const DynamicArray<T>& a, const DynamicArray<T>& b)
{
    return a.Data == b.Data && a.Count == b.Count && a.Capacity == b.Capacity;
}

bool SameStorage(const SimulcamMediaSettings& a, const SimulcamMediaSettings& b)
{
    return SameStorage(a.ChromaKeyColors, b.ChromaKeyColors) && SameStorage(a.DespillColors, b.DespillColors) &&
           SameStorage(a.ChromaKeyParams, b.ChromaKeyParams) && SameStorage(a.DespillParams, b.DespillParams) &&
           SameStorage(a.ErodeParams, b.ErodeParams);
}

}

// Both references are kept, so global and owner must outlive this store.
ProjectSettings::ProjectSettings(const GlobalSettings& global, StoreOwner& owner) : Global(global), Owner(owner) {}

void ProjectSettings::Reset()
{
    // Fields are assigned directly, not through the setters, so these assignments count no change
    // and fire no callback.
    Platforming = PlatformSettings();
    Focus = FocusSettings();
    MasterSequence = MasterSequenceSettings();
    Camera.LensProfile.ID = 1;
    Camera.OutputFormat = 1;
    Camera.CameraProfile = AssetIdentifier{1, String()};
    OutputColorSpace = String();
    ApplicationMode = 0;
    ExposureMode = 0;
    ProjectTimebase = 0;
    SimulcamMedia = SimulcamMediaSettings();
    SimulcamActors.clear();
    Takes.ClearRecordings();
    // The entries own their thumbnail pixels, so clearing them releases those too.
    ClearSnapshots();
}

void ProjectSettings::CountChange(ProjectSection section)
{
    // The section's enum value is its counter index, so it must stay below ProjectSectionCount: 13
    // is the highest for 14 counters.
    Counters.Mark(static_cast<size_t>(section));
}

void ProjectSettings::MarkSaved()
{
    Counters.MarkSaved();
}

uint8_t ProjectSettings::GetDirtySectionCount() const
{
    return Counters.DirtySectionCount();
}

uint32_t ProjectSettings::GetChangeCounter(ProjectSection section) const
{
    return Counters.Counter(static_cast<size_t>(section));
}

void ProjectSettings::SetCameraSettings(const CameraSettings& camera)
{
    if (camera == Camera)
        return;
    Camera = camera;
    CountChange(ProjectSection::Camera);
    Fire(OnCameraSettingsChanged);
}

void ProjectSettings::SetPlatformSettings(const PlatformSettings& platform)
{
    if (platform == Platforming)
        return;
    Platforming = platform;
    CountChange(ProjectSection::Platform);
    Fire(OnPlatformSettingsModified);
}

void ProjectSettings::SetFocusSettings(const FocusSettings& focus)
{
    if (focus == Focus)
        return;
    const bool additive = Owner.IsAdditiveInPreview() || Owner.IsAdditiveActive();
    // The mode is a bit field: 2 or 3 has the bit and lets the change in, while 0 or 1 drops it
    // before anything is stored or counted.
    if (additive && (Global.GetAdditiveRecordingSettings().FocusDistance & AdditiveAddsLiveChanges) == 0)
        return;
    Focus = focus;
    CountChange(ProjectSection::Focus);
    // An additive preview alone does not get here: the take's focus method is written only while
    // an additive take is active and recording.
    if (Owner.IsAdditiveActive() && Owner.IsRecording())
        Owner.SetRecordingTakeFocusMethod(Focus.FocusMethod);
    Fire(OnFocusSettingsModified);
}

void ProjectSettings::RaiseFixedFocusDistance(float minimum)
{
    // Written as a negated test so that a NaN on either side changes nothing.
    if (!(minimum > Focus.FixedFocusDistance))
        return;
    Focus.FixedFocusDistance = minimum;
    CountChange(ProjectSection::Focus);
}

void ProjectSettings::SetMasterSequenceSettings(const MasterSequenceSettings& masterSequence)
{
    if (!(masterSequence != MasterSequence))
        return;
    MasterSequence = masterSequence;
    CountChange(ProjectSection::MasterSequence);
}

bool ProjectSettings::SetOutputColorSpace(const String& colorSpace)
{
    if (colorSpace != OutputColorSpace)
    {
        OutputColorSpace = colorSpace;
        CountChange(ProjectSection::OutputColorSpace);
    }
    return true;
}

void ProjectSettings::SetByte(uint8_t& stored, uint8_t value, ProjectSection section)
{
    if (value == stored)
        return;
    stored = value;
    CountChange(section);
}

void ProjectSettings::SetApplicationMode(uint8_t mode)
{
    SetByte(ApplicationMode, mode, ProjectSection::ApplicationMode);
}

void ProjectSettings::SetExposureMode(uint8_t mode)
{
    SetByte(ExposureMode, mode, ProjectSection::ExposureMode);
}

void ProjectSettings::SetProjectTimebase(uint8_t timebase)
{
    SetByte(ProjectTimebase, timebase, ProjectSection::ProjectTimebase);
}

void ProjectSettings::SetSimulcamMediaSettings(const SimulcamMediaSettings& media)
{
    if (SameStorage(media, SimulcamMedia))
        return;
    SimulcamMedia = media;
    CountChange(ProjectSection::SimulcamMediaAndOverlays);
}

void ProjectSettings::SetOverlayData(const OverlayData& overlays, ChangeSource source)
{
    // A count from the host may be anything; only slots that exist are taken.
    const int32_t count = std::clamp(overlays.Count, int32_t{0}, OverlayData::MaxEntries);
    // GetOverlayData hands out the stored object, and std::copy must not write onto its own
    // source, so in that case only the count is settled.
    if (&overlays != &Overlays)
        std::copy(overlays.Entries, overlays.Entries + count, Overlays.Entries);
    // Entries past the count keep their old contents: a count of -3 stores 0 and copies nothing.
    Overlays.Count = count;
    // The three tests keep a change from going back to where it came from: one from the host fires
    // no callback, one from the companion app is not queued for it, and one from the settings file
    // is not counted as unsaved.
    if (source != ChangeSource::Host)
        Fire(OnOverlaysModified);
    if (source != ChangeSource::CompanionApp)
        OverlaysPendingForCompanion = 1;
    if (source != ChangeSource::SettingsFile)
        CountChange(ProjectSection::SimulcamMediaAndOverlays);
}

const SimulcamActorSettings* ProjectSettings::FindActorSettings(const String& name) const
{
    const auto found = SimulcamActors.find(name);
    return found == SimulcamActors.end() ? nullptr : &found->second;
}

void ProjectSettings::SetActorSettings(const String& name, const SimulcamActorSettings& actors)
{
    SimulcamActors[name] = actors;
    CountChange(ProjectSection::SimulcamActors);
}

void ProjectSettings::ReplaceAllActorSettings(std::map<String, SimulcamActorSettings> actors)
{
    // The whole map gives way to the new one, so actors missing from it are dropped.
    SimulcamActors = std::move(actors);
    CountChange(ProjectSection::SimulcamActors);
}

}
