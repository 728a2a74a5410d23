/*
 * Turns raw joystick readings into what a binding needs: a signed strength for the camera, or a
 * yes or no for an action. The camera value comes from one snapshot, while an action compares an
 * input's level in two. Neither keeps state, so the caller must supply the snapshots in order. An
 * input the joystick does not have gives 0 or no event.
 */
#include "devices/bindings/BindingValues.h"

#include <cmath>
#include <optional>
#include <vector>

#include "core/Log.h"

namespace Tessaly
{

namespace
{

// An input's magnitude before and after; without a current reading it is taken as unchanged.
struct Levels
{
    float Previous = 0.0f;
    float Current = 0.0f;
};

bool IsOn(const std::vector<bool>& bits, size_t index)
{
    return index < bits.size() && bits[index];
}

std::optional<Levels> BitLevels(const std::vector<bool>& previous, const std::vector<bool>* current, size_t index)
{
    if (index >= previous.size())
        return std::nullopt;
    // Bits become 0 or 1 so that buttons and hats pass through the same threshold test as axes.
    const float before = previous[index] ? 1.0f : 0.0f;
    // An input missing from the newer snapshot counts as unchanged, which rules out a false
    // release.
    if (current == nullptr || index >= current->size())
        return Levels{before, before};
    return Levels{before, (*current)[index] ? 1.0f : 0.0f};
}

}

float GetCameraEventValue(const CameraBinding& binding, const JoystickData& data)
{
    const float sign = binding.bInvert != 0 ? -1.0f : 1.0f;
    const size_t index = binding.BoundJoyNumber;
    switch (binding.JoyType)
    {
    case JoyInputType::Axis:
    {
        if (index >= data.Axes.size())
        {
            TESSALY_LOG(Level::Warning, "Axis Number is out of range!");
            return 0.0f;
        }
        const float value = sign * data.Axes[index];
        const float deadZone = binding.DeadZone;
        // A dead zone of 1, or one that is no number, leaves nothing to rescale.
        if (!(deadZone < 1.0f))
            return 0.0f;
        // Subtracting the dead zone makes the value start from 0 at its edge instead of jumping.
        // With a dead zone of 0.2, 0.6 gives 0.4 / 0.8 = 0.5, -0.6 gives -0.5 and 1 still gives 1.
        if (value > deadZone)
            return (value - deadZone) / (1.0f - deadZone);
        if (value < -deadZone)
            return (value + deadZone) / (1.0f - deadZone);
        return 0.0f;
    }
    case JoyInputType::DPad:
        return IsOn(data.Hats, index) ? sign : 0.0f;
    default:
        return IsOn(data.Buttons, index) ? sign : 0.0f;
    }
}

bool HasActionEvent(const ActionBinding& binding, const JoystickData& previous, const JoystickData* current)
{
    const size_t index = binding.BoundJoyNumber;
    std::optional<Levels> levels;
    switch (binding.JoyType)
    {
    case JoyInputType::Axis:
        if (index >= previous.Axes.size())
        {
            TESSALY_LOG(Level::Warning, "Axis Number is out of range!");
            return false;
        }
        // Only the distance from the centre counts, so a swing from -0.7 to 0.7 stays on at a
        // threshold of 0.5 if no snapshot falls between.
        levels = Levels{std::fabs(previous.Axes[index]), std::fabs(previous.Axes[index])};
        if (current != nullptr && index < current->Axes.size())
            levels->Current = std::fabs(current->Axes[index]);
        break;
    case JoyInputType::Button:
        levels = BitLevels(previous.Buttons, current ? &current->Buttons : nullptr, index);
        break;
    case JoyInputType::DPad:
        levels = BitLevels(previous.Hats, current ? &current->Hats : nullptr, index);
        break;
    }
    // Empty for a button or hat the older snapshot lacks, and for an unknown kind of input.
    if (!levels)
        return false;

    const float threshold = binding.DeadZone;
    // On and off are tested separately because a threshold that is no number makes all four false,
    // and then no behaviour fires.
    const bool wasOn = levels->Previous >= threshold;
    const bool isOn = levels->Current >= threshold;
    const bool wasOff = levels->Previous < threshold;
    const bool isOff = levels->Current < threshold;
    switch (binding.ActionBehaviour)
    {
    // At a threshold of 0.5, going from 0.2 to 0.7 is a press only; the continuous press starts
    // with the next pair, 0.7 to 0.7.
    case ActionType::Pressed:
        return wasOff && isOn;
    case ActionType::Release:
        return wasOn && isOff;
    case ActionType::ContinuousPressed:
        return wasOn && isOn;
    case ActionType::ContinuousReleased:
        return wasOff && isOff;
    }
    TESSALY_LOG(Level::Warning, "Unknown Action Behaviour!");
    return false;
}

}
