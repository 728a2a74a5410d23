/*
 * Works out what a reviewed take shows, and handles the list of takes around it. Review starts
 * from the recorded state and, with an additive take armed or previewed, replaces channels by
 * rules decoded from the additive settings. An armed take compares the live camera with
 * AdditiveState.BaseState, filled at arming; a preview takes its values from the live camera.
 * SecondState supplies offsets on top. The remaining methods correct, delete, count or edit takes
 * and keep the review list and change marks in step.
 */
#include <cmath>

#include "core/Log.h"
#include "core/Main.h"
#include "core/VectorMaths.h"
#include "core/camera/AnimationStateBuilder.h"
#include "core/settings/RecordingTable.h"
#include "takes/Recording.h"

namespace Tessaly
{

namespace
{

// What an additive take does with one channel: hold the start value, replay the base, or add the
// live change.
enum class ChannelRule : uint8_t
{
    None,
    Keep,
    Add,
};

// Adding live changes wins over keeping the base take's values.
ChannelRule RuleOf(uint8_t mode)
{
    // Bit value 2 is tested first, so mode 3 gives Add, mode 1 gives Keep, and mode 0 gives None.
    if (mode & 2)
        return ChannelRule::Add;
    return mode & 1 ? ChannelRule::Keep : ChannelRule::None;
}

// One lens channel of an additive take: the recorded value, the none value, or the take's start
// moved by the live change since arming. start is S, base B, live L and offset D.
float BlendLens(ChannelRule rule, float recorded, float none, float start, float base, float live, float offset)
{
    switch (rule)
    {
    case ChannelRule::Keep:
        return recorded;
    case ChannelRule::None:
        return none;
    case ChannelRule::Add:
        break;
    }
    // With start 35, base 50, live 55 and offset 0, the live value has risen by 5 and the result
    // is 40.
    return start - (base - live) + offset;
}

// Subtracts each angle without wrapping: 170 minus -170 gives 340, not -20.
Rotator Difference(const Rotator& a, const Rotator& b)
{
    return {a.Yaw - b.Yaw, a.Pitch - b.Pitch, a.Roll - b.Roll};
}

Vector PositionOffsets(const AdditiveFrame& offsets)
{
    return Add(Add(offsets.State.ZeroPosition, offsets.TrackingOffset), offsets.AxisOffset);
}

}

void Main::SetTakeOrder(const std::vector<uint32_t>& recordingIds)
{
    ReviewStore.SetSortedRecordingIds(recordingIds);
    // A new order raises the change flag even when the IDs are the same as before.
    TakeListChangedForCompanion = true;
}

// Computes the live camera as if it carried the base take's rotation offsets at t. Comparing the
// result with BaseState.State gives the change since arming.
AnimationState Main::ApplyAdditiveChannels(const Recording& base, double t, const Vector& zeroPosition,
                                           const Quaternion& zeroRotation) const
{
    const AdditiveRecordingSettings& settings = GlobalSettingsStore->GetAdditiveRecordingSettings();
    const TrackingSettings& tracking = GlobalSettingsStore->GetTrackingSettings();
    // The two bits are read separately here, unlike in RuleOf. With mode 3 the base's offsets are
    // replayed over time and the live change is added; without bit 1 the offsets stay at those of
    // time 0.
    const CameraKeyFrameV2 frame = base.GetTickKeyFrameAtTime((settings.Rotation & 1) ? t : 0.0);
    CameraPlacement placement;
    placement.ZeroPosition = zeroPosition;
    placement.ZeroRotation = zeroRotation;
    placement.GlobalRotationOffset = ExchangeYawAndPitch(frame.GlobalRotationOffset);
    placement.LocalRotationOffset = ExchangeYawAndPitch(frame.LocalRotationOffset);
    if (settings.Rotation & 2)
    {
        const AdditiveFrame& first = AdditiveState.BaseState;
        const AdditiveFrame& second = AdditiveState.SecondState;
        // Adds what the live offset has changed since arming. A base angle of 10, an armed value
        // of 5, a live value of 8 and no second offset give 13.
        placement.GlobalRotationOffset = Add(
            placement.GlobalRotationOffset,
            Add(Difference(CameraState.GlobalRotationOffset, first.GlobalRotationOffset), second.GlobalRotationOffset));
        placement.LocalRotationOffset = Add(
            placement.LocalRotationOffset,
            Add(Difference(CameraState.LocalRotationOffset, first.LocalRotationOffset), second.LocalRotationOffset));
    }
    placement.UpOrientation = tracking.UpOrientation;
    placement.ComfortTilt = tracking.ComfortTilt;
    return ComputeAnimationState(CameraState, placement, CameraParamsStore->LensValues());
}

// Builds the state a preview shows from the live camera. Stored preview rotations are put in front
// only when previewing with the Add bit set, otherwise the result is the plain live camera.
AnimationState Main::ComputeReviewAnimationState() const
{
    CameraTransformInputs inputs = CameraState.LiveInputs();
    const AdditiveFrame& preview = AdditiveState.PreviewState;
    if (AdditiveState.InPreview && (GlobalSettingsStore->GetAdditiveRecordingSettings().Rotation & 2))
    {
        inputs.TrackedRotation = preview.TrackedRotation * CameraState.TrackedRotation;
        inputs.GlobalRotationOffset = Add(preview.GlobalRotationOffset, CameraState.GlobalRotationOffset);
        inputs.LocalRotationOffset = Add(preview.LocalRotationOffset, CameraState.LocalRotationOffset);
    }
    const CameraTransform transform = CameraState.ComputeCameraTransform(inputs);
    AnimationState state;
    state.Position = transform.Position;
    state.Rotation = transform.Rotation;
    state.ZeroPosition = CameraState.ZeroPosition;
    state.ZeroRotation = CameraState.ZeroRotation;
    WriteLensValues(state, CameraParamsStore->LensValues());
    return state;
}

// The review only reads the additive record: it is evaluated every frame, and the values it would
// write back are filled anew when an additive take is armed.
bool Main::GetReviewState(AnimationState& out, double& sampleTime, double t)
{
    if (!ReviewStore.GetReviewState(out, sampleTime, t, CameraState))
        return false;
    // The dereference relies on the successful call above, which needs a reviewed take.
    const Recording& take = *ReviewStore.ReviewedTake();
    // An additive take armed over another base leaves this review as recorded, unless a preview is
    // on.
    const bool armed = AdditiveState.Active && AdditiveState.BaseRecordingId == take.ID;
    if (!armed && !AdditiveState.InPreview)
        return true;

    const AdditiveRecordingSettings& settings = GlobalSettingsStore->GetAdditiveRecordingSettings();
    const AdditiveFrame& offsets = AdditiveState.SecondState;
    const AnimationState& base = AdditiveState.BaseState.State;
    const ChannelRule location = RuleOf(settings.Location);
    const ChannelRule rotation = RuleOf(settings.Rotation);
    if (armed)
    {
        AnimationState start;
        double startTime = 0.0;
        take.GetAnimationStateAtTime(0.0, CameraState, start, startTime);
        const AnimationState live = ApplyAdditiveChannels(take, t, CameraState.ZeroPosition, CameraState.ZeroRotation);
        // Keep has no branch because out already holds the recorded position at t.
        if (location == ChannelRule::None)
            out.Position = start.Position;
        else if (location == ChannelRule::Add)
            out.Position = Add(start.Position - (base.Position - live.Position), PositionOffsets(offsets));
        if (rotation == ChannelRule::None)
            out.Rotation = start.Rotation;
        else if (rotation == ChannelRule::Add)
            out.Rotation = Inverse(offsets.TrackedRotation) * start.Rotation * Inverse(base.Rotation) * live.Rotation;
        out.FocalLength = BlendLens(RuleOf(settings.FocalLength), out.FocalLength, start.FocalLength,
                                    start.FocalLength, base.FocalLength, live.FocalLength, offsets.State.FocalLength);
        out.FStop = BlendLens(RuleOf(settings.FStop), out.FStop, start.FStop, start.FStop, base.FStop, live.FStop,
                              offsets.State.FStop);
        // Focus distance is blended from 0 instead of the start value, so a base of 200 and a live
        // value of 250 with no offset give 50.
        out.FocusDistance = BlendLens(RuleOf(settings.FocusDistance), out.FocusDistance, 0.0f, 0.0f,
                                      base.FocusDistance, live.FocusDistance, offsets.State.FocusDistance);
        return true;
    }

    const AnimationState preview = ComputeReviewAnimationState();
    // In a preview only channels set to Add are replaced; under Keep and None the recorded values
    // stand.
    if (location == ChannelRule::Add)
        out.Position = Add(preview.Position, PositionOffsets(offsets));
    if (rotation == ChannelRule::Add)
        out.Rotation = preview.Rotation;
    if (RuleOf(settings.FocalLength) == ChannelRule::Add)
        out.FocalLength = preview.FocalLength;
    if (RuleOf(settings.FStop) == ChannelRule::Add)
        out.FStop = preview.FStop;
    if (RuleOf(settings.FocusDistance) == ChannelRule::Add)
        out.FocusDistance = preview.FocusDistance;
    return true;
}

// Reads one take by ID and applies additive rules to the lens channels alone; position and
// rotation stay as recorded.
bool Main::GetTakeAnimationState(int32_t recordingId, AnimationState& out, double& sampleTime, double t)
{
    const Recording* take = FindTake(recordingId);
    if (!take)
        return false;
    take->GetAnimationStateAtTime(t, CameraState, out, sampleTime);
    if (!AdditiveState.Active && !AdditiveState.InPreview)
        return true;

    const AdditiveRecordingSettings& settings = GlobalSettingsStore->GetAdditiveRecordingSettings();
    const CameraLensValues& live = CameraParamsStore->LensValues();
    // With a preview and no armed take there is no reference to subtract, so the live lens value
    // is used directly.
    if (!AdditiveState.Active)
    {
        if (RuleOf(settings.FocalLength) == ChannelRule::Add)
            out.FocalLength = live.FocalLength;
        if (RuleOf(settings.FStop) == ChannelRule::Add)
            out.FStop = live.FStop;
        if (RuleOf(settings.FocusDistance) == ChannelRule::Add)
            out.FocusDistance = live.FocusDistance;
        return true;
    }
    AnimationState start;
    double startTime = 0.0;
    take->GetAnimationStateAtTime(0.0, CameraState, start, startTime);
    const AnimationState& base = AdditiveState.BaseState.State;
    const AnimationState& offsets = AdditiveState.SecondState.State;
    // Under None this gives the value held at arming, where GetReviewState gives the take's start
    // value.
    out.FocalLength = BlendLens(RuleOf(settings.FocalLength), out.FocalLength, base.FocalLength, start.FocalLength,
                                base.FocalLength, live.FocalLength, offsets.FocalLength);
    out.FStop = BlendLens(RuleOf(settings.FStop), out.FStop, base.FStop, start.FStop, base.FStop, live.FStop,
                          offsets.FStop);
    out.FocusDistance = BlendLens(RuleOf(settings.FocusDistance), out.FocusDistance, 0.0f, 0.0f, base.FocusDistance,
                                  live.FocusDistance, offsets.FocusDistance);
    return true;
}

bool Main::CorrectTakeAnimationState(int32_t recordingId, double t, AnimationState& state,
                                     const Vector& platformPosition, const Quaternion& platformRotation,
                                     PlatformStart* start)
{
    Recording* take = FindTake(recordingId);
    if (!take)
        return false;
    // Checked before the take is touched, because a single NaN or infinity would spread through
    // the whole corrected transform.
    if (!std::isfinite(t) || !IsFinite(platformPosition) || !IsFinite(platformRotation))
    {
        TESSALY_LOG(Level::Error, "Cannot correct a recording's animation state with a platform transform that is "
                                  "not finite.");
        return false;
    }
    // Only the take the additive take is armed or previewed over is reviewed additively.
    const bool armed = AdditiveState.Active && AdditiveState.BaseRecordingId == take->ID;
    const bool previewed = AdditiveState.InPreview && ReviewRecordingID == take->ID;
    // The rotation is normalised first, so callers may pass a quaternion of another length.
    // Without a start from the caller, the take's own ReviewPlatformStart is used.
    take->CorrectAnimationState(t, state, platformPosition, Normalized(platformRotation), CameraState,
                                start ? *start : take->ReviewPlatformStart, armed || previewed);
    return true;
}

void Main::ForceReviewFocalLength(double focalLength)
{
    Recording* take = ReviewStore.ReviewedTake();
    if (!take)
    {
        TESSALY_LOG(Level::Warning,
                    "Trying to override FL for a recording, but we couldn't find which recording you are reviewing");
        return;
    }
    // Every sample of the reviewed take would report it.
    const auto millimetres = static_cast<float>(focalLength);
    // Tested after narrowing: 1e39 is finite as a double but beyond the range of a float.
    if (!std::isfinite(millimetres))
    {
        TESSALY_LOG(Level::Warning, "Refused a focal length of " + std::to_string(focalLength) +
                                        " mm for the reviewed take: it keeps its focal lengths.");
        return;
    }
    take->ForceFocalLength(millimetres);
}

bool Main::DeleteTake(int32_t recordingId)
{
    const auto id = static_cast<uint32_t>(recordingId);
    if (id == 0)
        return false;
    // Cleared before the deletion, so LastRecordingID does not go on naming a take that is gone.
    if (id == LastRecordingID)
        LastRecordingID = 0;
    const bool deleted = Takes().DeleteRecording(id);
    ReviewStore.RebuildRecordingIdList();
    return deleted;
}

uint32_t Main::CountTakes()
{
    const uint32_t held = Takes().GetNumRecordings();
    const uint32_t files = TakeFileCount.Count(SerializerStore->Folders());
    // Files that failed to load are counted as known; otherwise one unreadable file would cause a
    // reload at each call.
    const size_t known = held + Takes().FailedRecordingFiles.size();
    // Takes with unsaved changes hold the reload back, and so does a file count of 0.
    if (files != 0 && files != known && Takes().GetChangedRecordingIds().empty())
    {
        ReloadTakes();
        ReviewStore.RebuildRecordingIdList();
    }
    return held;
}

// Returns whether the take accepted the property. An accepted value equal to the old one does not
// mark the take as changed, but listeners are still told.
bool Main::UpdateCustomPropertyValue(Recording& take, const CustomFbxProperty& property, ChangeSource source)
{
    bool changed = false;
    if (!take.UpdateCustomPropertyValue(property, changed))
        return false;
    if (changed)
        Takes().MarkRecordingChanged(take.ID);
    // A change that came from the host is not announced, which keeps it from being echoed back.
    if (source != ChangeSource::Host)
        Fire(ProjectSettingsStore->OnCustomPropertyModified, property);
    return true;
}

}
