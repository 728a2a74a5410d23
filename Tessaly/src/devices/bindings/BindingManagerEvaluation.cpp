/*
 * Runs the bindings once per frame against what each joystick delivered since the last one. Camera
 * bindings average their readings over the queued snapshots and change offsets, focus or lens;
 * action bindings compare neighbouring snapshots and queue an event for each match. Both read the
 * same snapshots and held state, so the roll-over that replaces them must come last. A joystick
 * that delivered nothing is read from its held state, which keeps a deflected stick moving the
 * camera.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "core/camera/CameraParameters.h"
#include "core/camera/CameraStateTracking.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "devices/bindings/BindingManager.h"
#include "devices/bindings/BindingValues.h"

namespace Tessaly
{

namespace
{

constexpr double FocalLengthPerSecond = 10.0; // millimetres at full deflection and sensitivity 1

// The lower bound wins when a lens gives its range upside down.
float HeldWithin(float value, float minimum, float maximum)
{
    // With a minimum of 5 and a maximum of 3, a value of 4 becomes 3 and then 5.
    return std::max(minimum, std::min(value, maximum));
}

void Move(CameraStateTracking& camera, const CameraBinding& binding, Vector movement)
{
    camera.AddAxisInputOffset(movement, static_cast<uint8_t>(binding.Space), true, true);
}

// The angle is chosen by member pointer and added to a copy of the whole rotation, which goes back
// through the setter with the other two angles unchanged.
void Turn(CameraStateTracking& camera, bool global, float Rotator::*angle, float degrees)
{
    Rotator offset = global ? camera.GlobalRotationOffset : camera.LocalRotationOffset;
    offset.*angle += degrees;
    if (global)
        camera.SetGlobalRotationOffset(offset);
    else
        camera.SetLocalRotationOffset(offset);
}

// Changes a copy of the focus settings and stores it back whole. The focus method decides whether
// the tracked target's offset or the fixed distance moves, and neither is limited while the lens
// gives no focus range.
void MoveFocus(const BindingTargets& targets, float amount)
{
    FocusSettings focus = targets.Project.GetFocusSettings();
    float minimum = 0.0f;
    float maximum = 0.0f;
    const bool rangeKnown = targets.CameraParams.GetFocusRange(minimum, maximum);
    if (focus.FocusMethod == FocusSettings::TrackedTarget)
    {
        focus.FocusTargetOffset += amount;
        if (rangeKnown)
            focus.FocusTargetOffset = HeldWithin(focus.FocusTargetOffset, 0.0f, maximum);
    }
    else if (focus.FocusMethod != FocusSettings::NoFocus)
    {
        focus.FixedFocusDistance += amount;
        if (rangeKnown)
            focus.FixedFocusDistance = HeldWithin(focus.FixedFocusDistance, minimum, maximum);
    }
    targets.Project.SetFocusSettings(focus);
}

// The setter takes all five lens values together, so the other four are read and handed back as
// they are.
void ChangeFocalLength(CameraParameters& lens, float amount)
{
    lens.SetCameraParameters(lens.GetFStop(), lens.GetFocalLength() + amount, lens.GetShutterAngle(), lens.GetISO(),
                             lens.GetNDFilterStrength());
}

}

void BindingManager::EvaluateFrame(double deltaSeconds, const BindingTargets& targets)
{
    // Input a capture takes must not also drive the camera or fire actions.
    if (IsBinding())
        return;
    // The order matters: rolling over first would empty the snapshots, and presses or releases
    // between them would be lost to the actions.
    UpdateCameraBindings(deltaSeconds, targets);
    UpdateActionBindings();
    RollOverJoystickStates();
}

void BindingManager::UpdateCameraBindings(double deltaSeconds, const BindingTargets& targets)
{
    // By place and by copy: what a binding changes may call back into the bindings.
    for (size_t index = 0; index < CameraBindings.size(); ++index)
    {
        const CameraBinding binding = CameraBindings[index];
        const auto state = JoystickStates.find(binding.JoystickID);
        // A binding may name a joystick that has not delivered anything yet; it then has no
        // effect.
        if (state == JoystickStates.end())
            continue;
        float value = 0.0f;
        const std::vector<JoystickData>& snapshots = state->second.Snapshots;
        if (snapshots.empty())
            value = GetCameraEventValue(binding, state->second.Held);
        else
        {
            // The dead zone applies to each snapshot before averaging. With a dead zone of 0.2,
            // axis readings of 0.1 and 0.6 give 0 and 0.5, so the frame's value is 0.25. Averaging
            // also keeps the speed independent of how often the joystick delivers.
            double sum = 0.0;
            for (const JoystickData& snapshot : snapshots)
                sum += GetCameraEventValue(binding, snapshot);
            value = static_cast<float>(sum / static_cast<double>(snapshots.size()));
        }
        if (value != 0.0f)
            ApplyCameraBinding(binding, value, deltaSeconds, targets);
    }
}

void BindingManager::ApplyCameraBinding(const CameraBinding& binding, float value, double deltaSeconds,
                                        const BindingTargets& targets)
{
    const AxisInputSettings& axisInput = targets.Global.GetAxisInputSettings();
    const TrackingSettings& tracking = targets.Global.GetTrackingSettings();
    // Scaling by the frame time makes movement a rate: a value of 0.5 at sensitivity 2 over 0.1
    // seconds moves 0.1.
    const auto movement = static_cast<float>(value * deltaSeconds * binding.Sensitivity);
    // Rotations turn by their value each frame, unscaled by time or joystick speed.
    const float degrees = value * binding.Sensitivity;
    CameraStateTracking& camera = targets.CameraState;
    switch (binding.Property)
    {
    case CameraBindingProperty::ForwardMovement:
        Move(camera, binding, {0.0f, 0.0f, movement});
        break;
    case CameraBindingProperty::RightMovement:
        Move(camera, binding, {movement, 0.0f, 0.0f});
        break;
    case CameraBindingProperty::UpMovement:
        Move(camera, binding, {0.0f, movement, 0.0f});
        break;
    case CameraBindingProperty::FocusDistance:
        MoveFocus(targets, static_cast<float>(value * axisInput.JoystickSpeed * binding.Sensitivity *
                                              tracking.TrackingToWorldUnits * deltaSeconds));
        break;
    case CameraBindingProperty::FocalLength:
        // Half deflection at sensitivity 1 for 0.1 seconds adds 0.5 millimetres.
        ChangeFocalLength(targets.CameraParams,
                          static_cast<float>(value * binding.Sensitivity * deltaSeconds * FocalLengthPerSecond));
        break;
    case CameraBindingProperty::RollRotation:
        Turn(camera, binding.Space == MovementSpace::Global, &Rotator::Roll, degrees);
        break;
    case CameraBindingProperty::TiltRotation:
        Turn(camera, binding.Space == MovementSpace::Global, &Rotator::Pitch, degrees);
        break;
    case CameraBindingProperty::PanRotation:
        // Pan differs from roll and tilt in the up-aligned space: it turns the global yaw there,
        // while the other two turn the local rotation.
        Turn(camera, binding.Space != MovementSpace::Local, &Rotator::Yaw, degrees);
        break;
    }
}

void BindingManager::UpdateActionBindings()
{
    for (const ActionBinding& binding : ActionBindings)
    {
        const auto state = JoystickStates.find(binding.JoystickID);
        if (state == JoystickStates.end())
            continue;
        // The chain starts at the held state and moves on one snapshot at a time. From a released
        // button, the snapshots on, off, on give a Pressed action two events in one frame.
        const JoystickData* previous = &state->second.Held;
        const std::vector<JoystickData>& snapshots = state->second.Snapshots;
        const auto fire = [&](const JoystickData& before, const JoystickData* after) {
            if (HasActionEvent(binding, before, after))
                ActionEvents.push_back({binding.ClassOrInstance, binding.Function, binding.Parameters});
        };
        // Without new data the null reading means unchanged, so a continuous action goes on firing
        // every frame while a press or release cannot repeat.
        if (snapshots.empty())
            fire(*previous, nullptr);
        for (const JoystickData& snapshot : snapshots)
        {
            fire(*previous, &snapshot);
            previous = &snapshot;
        }
    }
}

void BindingManager::RollOverJoystickStates()
{
    for (auto& [joystickId, state] : JoystickStates)
    {
        // A silent joystick keeps its held state, so its inputs stay where they were last seen.
        if (state.Snapshots.empty())
            continue;
        state.Held = std::move(state.Snapshots.back());
        state.Snapshots.clear();
    }
}

}
