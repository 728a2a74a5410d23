/*
 * Computes what an additive take records by mixing the live camera with an earlier base take. A
 * channel's setting picks its basis, the base take at the review time with Keep or at time 0
 * without it, and AddLive brings in the change against the two reference frames of the
 * AdditiveRecordingState. The blend functions leave the base take as it is, but BlendCameraFrame
 * can change the focus method of the take being recorded.
 */
#include "takes/AdditiveTake.h"

#include "core/VectorMaths.h"
#include "core/camera/CameraStateTracking.h"
#include "core/settings/RecordingTable.h"
#include "takes/AdditiveChannelModes.h"

namespace Tessaly
{

using namespace AdditiveChannelMode;

namespace
{

Vector Subtract(const Vector& a, const Vector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Plain differences per component, with no wrapping at 180 degrees: 170 minus -170 gives 340.
Rotator Subtract(const Rotator& a, const Rotator& b)
{
    return {a.Yaw - b.Yaw, a.Pitch - b.Pitch, a.Roll - b.Roll};
}

// basis + live - first + second, the rule of every added value.
template <typename Value>
Value AddLiveChange(const Value& basis, const Value& live, const Value& first, const Value& second)
{
    return Add(Add(basis, Subtract(live, first)), second);
}

// Floats pick this overload over the template. With basis 35, live 52, first 50 and second 0 the
// result is 37: the live rise of 2 on top of the basis.
float AddLiveChange(float basis, float live, float first, float second)
{
    return basis + live - first + second;
}

AnimationState EvaluateBase(const AdditiveBlend& blend, double time)
{
    AnimationState state;
    double masterSequenceTime = 0.0;
    blend.Base->GetAnimationStateAtTime(time, *blend.Tracking, state, masterSequenceTime);
    return state;
}

}

uint16_t NextFreeVersion(const RecordingTable& takes, const String& recordingName, uint16_t version)
{
    // The candidate moves on only when a take holds it: from version 1, meeting 2 and then 3 gives
    // 4.
    auto candidate = static_cast<uint16_t>(version + 1);
    for (const auto& [id, take] : takes.All())
        if (take->Settings.RecordingName == recordingName && take->Settings.Version == candidate)
            candidate = static_cast<uint16_t>(candidate + 1);
    return candidate;
}

void FillAdditiveTakeStart(const Recording& base, const RecordingTable& takes, TakeStart& start)
{
    start.Platform = base.Platform;
    start.Settings = base.Settings;
    // Comes after the settings are copied whole, or the copy would put the base take's version and
    // pre-roll back.
    start.Settings.Version = NextFreeVersion(takes, base.Settings.RecordingName, base.Settings.Version);
    start.Settings.PreRollSeconds = 0.0f;
    start.MasterSequence = base.GetMasterSequence();
    start.Lens = base.Lens;
    start.Camera = base.Camera;
    start.OutputFormat = base.OutputFormat;
    start.FrameRate = base.FrameRate;
    start.FocusMethod = base.FocusMethod;
    start.ShotTracking = base.ShotTracking;
}

void SetAdditivePlatformFlags(Recording& take, const AdditiveRecordingSettings& settings)
{
    // The take's own platform has to be set before this call. Kept needs only the Keep bit, Added
    // exactly AddLive, so a setting of 3 counts as kept and the two are never both true. Location
    // flags need a non-zero mode, rotation flags mode 2.
    const uint8_t mode = take.Platform.PlatformMode;
    take.KeptPlatformLocation = (settings.Location & Keep) != 0 && mode != 0;
    take.KeptPlatformRotation = (settings.Rotation & Keep) != 0 && mode == 2;
    take.AddedPlatformLocation = settings.Location == AddLive && mode != 0;
    take.AddedPlatformRotation = settings.Rotation == AddLive && mode == 2;
}

CameraFrameValues BlendCameraFrame(const CameraFrameValues& live, const AdditiveBlend& blend, Recording& take)
{
    // Base, Settings, State and Tracking all have to be set by the caller.
    const AdditiveRecordingSettings& settings = *blend.Settings;
    const AdditiveFrame& first = blend.State->BaseState;
    const AdditiveFrame& second = blend.State->SecondState;
    const AnimationState start = EvaluateBase(blend, 0.0);
    const AnimationState now = EvaluateBase(blend, blend.ReviewTime);
    const CameraKeyFrameV2 startFrame = blend.Base->GetTickKeyFrameAtTime(0.0);
    const CameraKeyFrameV2 nowFrame = blend.Base->GetTickKeyFrameAtTime(blend.ReviewTime);
    const auto basisState = [&](uint8_t mode) -> const AnimationState& { return (mode & Keep) ? now : start; };
    const auto basisFrame = [&](uint8_t mode) -> const CameraKeyFrameV2& { return (mode & Keep) ? nowFrame : startFrame; };

    // Starts as the live frame, so a value no step below sets passes through live.
    CameraFrameValues out = live;
    const uint8_t location = settings.Location;
    if (location & AddLive)
    {
        out.ZeroPosition = AddLiveChange(basisState(location).ZeroPosition, live.ZeroPosition, first.State.ZeroPosition,
                                         second.State.ZeroPosition);
        out.AxisOffset = Add(basisFrame(location).AxisOffset, live.AxisOffset);
    }
    else
    {
        out.ZeroPosition = basisState(location).ZeroPosition;
        out.AxisOffset = basisFrame(location).AxisOffset;
    }

    const uint8_t rotation = settings.Rotation;
    const Quaternion firstZero = Inverse(first.State.ZeroRotation);
    switch (rotation & (Keep | AddLive))
    {
    // Order matters, as quaternion products do not commute. When live equals the first reference,
    // live and firstZero cancel and the base take's rotation is left.
    case Keep | AddLive: out.ZeroRotation = live.ZeroRotation * firstZero * now.ZeroRotation; break;
    case AddLive: out.ZeroRotation = start.ZeroRotation * firstZero * now.ZeroRotation; break;
    case Keep: out.ZeroRotation = now.ZeroRotation; break;
    default: out.ZeroRotation = start.ZeroRotation; break;
    }
    const CameraKeyFrameV2& rotationBasis = basisFrame(rotation);
    if (rotation & AddLive)
    {
        // The keyframe and the live values hold pitch first; the reference states hold yaw first.
        out.GlobalRotationOffset =
            AddLiveChange(rotationBasis.GlobalRotationOffset, live.GlobalRotationOffset,
                          ExchangeYawAndPitch(first.GlobalRotationOffset), ExchangeYawAndPitch(second.GlobalRotationOffset));
        out.LocalRotationOffset =
            AddLiveChange(rotationBasis.LocalRotationOffset, live.LocalRotationOffset,
                          ExchangeYawAndPitch(first.LocalRotationOffset), ExchangeYawAndPitch(second.LocalRotationOffset));
    }
    else
    {
        out.GlobalRotationOffset = rotationBasis.GlobalRotationOffset;
        out.LocalRotationOffset = rotationBasis.LocalRotationOffset;
    }

    // The two member pointers name the same lens value in two types: the states supply basis and
    // references, the frame the live value and the result. Without AddLive the live value has no
    // effect.
    const auto lens = [&](uint8_t mode, float AnimationState::*value, float CameraFrameValues::*field) {
        const float basis = basisState(mode).*value;
        out.*field = (mode & AddLive) ? AddLiveChange(basis, live.*field, first.State.*value, second.State.*value) : basis;
    };
    lens(settings.FocalLength, &AnimationState::FocalLength, &CameraFrameValues::FocalLength);
    lens(settings.FStop, &AnimationState::FStop, &CameraFrameValues::FStop);
    lens(settings.FocusDistance, &AnimationState::FocusDistance, &CameraFrameValues::FocusDistance);
    // Has to follow the lens call it overrides: with neither bit set, distance and method both
    // become 0. With AddLive alone the take adopts the project's method; with Keep its method
    // stays.
    if ((settings.FocusDistance & (Keep | AddLive)) == 0)
    {
        out.FocusDistance = 0.0f;
        take.FocusMethod = 0;
    }
    else if (settings.FocusDistance == AddLive && take.FocusMethod != blend.ProjectFocusMethod)
        take.FocusMethod = blend.ProjectFocusMethod;

    // No channel setting governs these two: the review-time key frame is the basis in every mode.
    // The second reference is subtracted, so AddLiveChange does not fit.
    out.UpOrientation = nowFrame.UpOrientation + live.UpOrientation - first.UpOrientation - second.UpOrientation;
    out.ComfortTilt = nowFrame.ComfortTilt + live.ComfortTilt - first.ComfortTilt - second.ComfortTilt;
    return out;
}

TrackedPose BlendTrackedPose(const TrackedPose& live, const AdditiveBlend& blend)
{
    const AdditiveRecordingSettings& settings = *blend.Settings;
    const AdditiveFrame& first = blend.State->BaseState;
    const AdditiveFrame& second = blend.State->SecondState;
    const auto basis = [&](uint8_t mode) {
        return blend.Base->GetTrackingKeyFrameAtTime((mode & Keep) ? blend.ReviewTime : 0.0);
    };
    TrackedPose out;
    // Fetched per channel, since location and rotation may take their basis at different times.
    const TrackingKeyFrame location = basis(settings.Location);
    out.Position = (settings.Location & AddLive)
                       ? AddLiveChange(location.Position, live.Position, first.TrackingOffset, second.TrackingOffset)
                       : location.Position;
    const TrackingKeyFrame rotation = basis(settings.Rotation);
    // With live equal to the first reference the last two factors cancel, leaving the basis
    // multiplied by the inverse of the second reference.
    out.Rotation = (settings.Rotation & AddLive) ? Inverse(second.TrackedRotation) * rotation.Rotation *
                                                       Inverse(first.TrackedRotation) * live.Rotation
                                                 : rotation.Rotation;
    return out;
}

}
