/*
 * Lays a base take's settings over the live camera, so that a further take can be previewed or
 * recorded on top of it. Turning the preview on copies the reviewed take's camera selection and
 * its start values, channel by channel, into the lens store, the settings stores, the camera state
 * and the preview frame. RefreshAdditiveCamera then derives the camera's additive block from the
 * same base take. It reads the Active and InPreview flags, so those have to be set before it runs.
 */
#include "core/Main.h"

#include "core/VectorMaths.h"
#include "takes/Recording.h"

namespace Tessaly
{

bool Main::IsAdditiveInPreview() const
{
    return AdditiveState.InPreview;
}

bool Main::IsAdditiveActive() const
{
    return AdditiveState.Active;
}

void Main::MarkAdditiveSettingsForCompanion()
{
    // Stays set until TakeAdditiveChangeForCompanion reads and clears it, so several changes in
    // between are told once.
    AdditiveState.ChangedForCompanion = true;
}

void Main::SetRecordingTakeFocusMethod(uint8_t focusMethod)
{
    if (ActiveRecording)
        ActiveRecording->FocusMethod = focusMethod;
}

const Recording* Main::ReviewedTake() const
{
    return ReviewRecordingID != 0 ? Takes().GetRecording(ReviewRecordingID) : nullptr;
}

// The base take of the additive take armed, else the reviewed take while previewing.
const Recording* Main::AdditiveBase() const
{
    // An armed take keeps the base it was armed with, even when another take is in review by now.
    if (AdditiveState.Active)
        return Takes().GetRecording(AdditiveState.BaseRecordingId);
    return AdditiveState.InPreview ? ReviewedTake() : nullptr;
}

AdditiveBlend Main::AdditiveBlendOf() const
{
    // A preview alone gets the empty blend; the take pointer below is filled in just for an armed
    // take.
    if (!AdditiveState.Active)
        return {};
    return {Takes().GetRecording(AdditiveState.BaseRecordingId), &GlobalSettingsStore->GetAdditiveRecordingSettings(),
            &AdditiveState, &CameraState, ReviewTime, ProjectSettingsStore->GetFocusSettings().FocusMethod};
}

void Main::RefreshAdditiveCamera()
{
    AdditiveCamera& camera = CameraState.Additive;
    // Reset first, so that nothing from an earlier base survives the early returns below.
    camera = {};
    const Recording* base = AdditiveBase();
    // True for plain review: a take is selected but serves as no additive base.
    CameraState.LocationLocksSuspended = ReviewRecordingID != 0 && !base;
    if (!base)
        return;
    const AdditiveRecordingSettings& settings = GlobalSettingsStore->GetAdditiveRecordingSettings();
    const CameraKeyFrameV2 start = base->GetTickKeyFrameAtTime(0.0);
    camera.Engaged = true;
    // Key frames hold these offsets with yaw and pitch the other way round from the camera state.
    camera.BaseGlobalRotationOffset = ExchangeYawAndPitch(start.GlobalRotationOffset);
    camera.BaseLocalRotationOffset = ExchangeYawAndPitch(start.LocalRotationOffset);
    camera.BaseTrackedRotation = AdditiveState.BaseState.TrackedRotation;
    // A bit test, not a comparison: 2 and 3 both add rotation, 0 and 1 do not.
    camera.AddsRotation = (settings.Rotation & 2) != 0;
    if (!AdditiveState.Active)
        return;
    // The base take's up orientation and tilt now, moved by the live change since arming.
    const TrackingSettings& tracking = GlobalSettingsStore->GetTrackingSettings();
    const CameraKeyFrameV2 now = base->GetTickKeyFrameAtTime(ReviewTime);
    const AdditiveFrame& first = AdditiveState.BaseState;
    const AdditiveFrame& second = AdditiveState.SecondState;
    camera.Armed = true;
    // With 10 in the base now, 4 at arming, 6 in the settings and 1 in the second state, this
    // gives 10 - (4 - 6) - 1 = 11.
    camera.UpOrientation = now.UpOrientation - (first.UpOrientation - tracking.UpOrientation) - second.UpOrientation;
    camera.ComfortTilt = now.ComfortTilt - (first.ComfortTilt - tracking.ComfortTilt) - second.ComfortTilt;
}

PlatformSettings Main::GetPlatformTarget()
{
    // Preview is asked before the armed take here, the reverse of AdditiveBase, so with both flags
    // on the reviewed take decides.
    const Recording* source = AdditiveState.InPreview ? ReviewedTake()
                              : AdditiveState.Active  ? Takes().GetRecording(AdditiveState.BaseRecordingId)
                                                      : nullptr;
    if (source)
        ProjectSettingsStore->SetPlatformSettings(source->Platform);
    return source ? source->Platform : ProjectSettingsStore->GetPlatformSettings();
}

void Main::SetAdditiveInPreview(bool on, ChangeSource source)
{
    if (on)
    {
        // Has to be read before the base take's selection replaces it below.
        AdditiveState.SavedCameraSelection = ProjectSettingsStore->GetCameraSettings();
        if (const Recording* base = ReviewedTake())
        {
            ProjectSettingsStore->SetCameraSettings(
                {base->Lens.AssetIdentifier, base->OutputFormat.ID, base->Camera.AssetIdentifier});
            for (const AdditiveChannel channel : {AdditiveChannel::FocalLength, AdditiveChannel::FStop,
                                                  AdditiveChannel::FocusDistance, AdditiveChannel::Location,
                                                  AdditiveChannel::Rotation})
                ApplyAdditiveChannel(*base, channel);
        }
    }
    // Set before the refresh, which finds its base through this flag when no take is armed.
    AdditiveState.InPreview = on;
    RefreshAdditiveCamera();
    // The side that made the change is not told of it again: one from the companion app is marked
    // and fired to the host, but not flagged for the companion.
    if (source != ChangeSource::SettingsFile)
        GlobalSettingsStore->MarkAdditiveRecordingChanged();
    if (source != ChangeSource::CompanionApp)
        AdditiveState.ChangedForCompanion = true;
    if (source != ChangeSource::Host)
        Fire(GlobalSettingsStore->OnAdditiveRecordingSettingsModified);
}

void Main::ApplyAdditiveChannelChange(AdditiveChannel channel)
{
    if (const Recording* base = ReviewedTake())
        ApplyAdditiveChannel(*base, channel);
}

// One channel of the base take's start onto the live camera, which the preview shows.
void Main::ApplyAdditiveChannel(const Recording& base, AdditiveChannel channel)
{
    AdditiveFrame& preview = AdditiveState.PreviewState;
    AnimationState start;
    double masterSequenceTime = 0.0;
    base.GetAnimationStateAtTime(0.0, CameraState, start, masterSequenceTime);
    CameraParameters& lens = *CameraParamsStore;
    switch (channel)
    {
    case AdditiveChannel::FocalLength:
        // The setter takes all five lens values at once, so the other four are read back and
        // passed unchanged.
        lens.SetCameraParameters(lens.GetFStop(), start.FocalLength, lens.GetShutterAngle(), lens.GetISO(),
                                 lens.GetNDFilterStrength());
        preview.State.FocalLength = start.FocalLength;
        break;
    case AdditiveChannel::FStop:
        lens.SetCameraParameters(start.FStop, lens.GetFocalLength(), lens.GetShutterAngle(), lens.GetISO(),
                                 lens.GetNDFilterStrength());
        preview.State.FStop = start.FStop;
        break;
    case AdditiveChannel::FocusDistance:
    {
        preview.State.FocusDistance = start.FocusDistance;
        // Read, changed and stored whole, so the other focus settings survive. The distance itself
        // goes to the preview frame alone.
        FocusSettings focus = ProjectSettingsStore->GetFocusSettings();
        focus.FocusMethod = base.FocusMethod;
        ProjectSettingsStore->SetFocusSettings(focus);
        break;
    }
    case AdditiveChannel::Location:
        ApplyAdditiveLocation(base, start);
        break;
    case AdditiveChannel::Rotation:
        ApplyAdditiveRotation(base, start);
        break;
    }
}

void Main::ApplyAdditiveLocation(const Recording& base, const AnimationState& start)
{
    AdditiveFrame& preview = AdditiveState.PreviewState;
    const CameraKeyFrameV2 first = base.GetTickKeyFrameAtTime(0.0);
    preview.TrackingOffset = base.GetTrackingKeyFrameAtTime(0.0).Position;
    preview.State.ZeroPosition = first.ZeroPosition;
    preview.AxisOffset = first.AxisOffset;
    // Only locked axes take over the base's offset. With X alone locked and a base position of (5,
    // 7, 9), the locked offset's x becomes 5 while its y and z stay; the tracking offset below
    // takes all three.
    const AxisInputSettings& locks = GlobalSettingsStore->GetAxisInputSettings();
    if (locks.LocationX)
        CameraState.LockedTrackingOffset.x = preview.TrackingOffset.x;
    if (locks.LocationY)
        CameraState.LockedTrackingOffset.y = preview.TrackingOffset.y;
    if (locks.LocationZ)
        CameraState.LockedTrackingOffset.z = preview.TrackingOffset.z;
    CameraState.TrackingOffset = preview.TrackingOffset;
    // Only platform mode 0 moves the zero transform, and the current zero rotation is passed back
    // so that this channel changes position alone.
    if (ProjectSettingsStore->GetPlatformSettings().PlatformMode == 0)
        CameraState.SetZeroTransform(start.ZeroPosition, CameraState.ZeroRotation);
    CameraState.ClearOffsets();
}

void Main::ApplyAdditiveRotation(const Recording& base, const AnimationState& start)
{
    AdditiveFrame& preview = AdditiveState.PreviewState;
    const CameraKeyFrameV2 first = base.GetTickKeyFrameAtTime(0.0);
    // The base's tilt and up orientation go into the per-user settings, replacing the user's own
    // values there.
    TrackingSettings tracking = GlobalSettingsStore->GetTrackingSettings();
    tracking.ComfortTilt = first.ComfortTilt;
    tracking.UpOrientation = first.UpOrientation;
    GlobalSettingsStore->SetTrackingSettings(tracking);
    // The difference between base and live rotation: multiplied by the live rotation of this
    // moment, it gives the base's. About one axis, a base at 30 degrees and a live camera at 10
    // store 20.
    preview.TrackedRotation = base.GetTrackingKeyFrameAtTime(0.0).Rotation * Inverse(CameraState.TrackedRotation);
    preview.GlobalRotationOffset = ExchangeYawAndPitch(first.GlobalRotationOffset);
    preview.LocalRotationOffset = ExchangeYawAndPitch(first.LocalRotationOffset);
    // The preview frame now carries the base's offsets, so the live ones start again from zero.
    CameraState.SetGlobalRotationOffset({});
    CameraState.SetLocalRotationOffset({});
    // The counterpart of the location channel: the rotation is replaced and the zero position
    // kept.
    if (ProjectSettingsStore->GetPlatformSettings().PlatformMode == 0)
        CameraState.SetZeroTransform(CameraState.ZeroPosition, start.ZeroRotation);
}

}
