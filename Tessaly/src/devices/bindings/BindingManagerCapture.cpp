/*
 * Routes each joystick delivery one of two ways: into the pending capture, which writes a single
 * clear input into the waiting binding, or into that joystick's snapshot list, which the next
 * frame evaluation reads. A delivery never does both. A successful capture ends itself and reports
 * the changed binding to the per-user settings; an unclear one leaves the capture waiting for the
 * next delivery.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/settings/GlobalSettings.h"
#include "devices/bindings/BindingManager.h"

namespace Tessaly
{

namespace
{

constexpr char AmbiguousInput[] =
    "Received multiple inputs while waiting for a binding! Joystick data will be discarded!";

// The one input a capture takes.
struct Candidate
{
    JoyInputType Kind;
    size_t Index;
    bool Negative = false;
};

// A binding names its input with one byte; inputs past that cannot be bound.
constexpr size_t MaxBoundInput = 255;

std::vector<size_t> PressedIndices(const std::vector<bool>& bits)
{
    std::vector<size_t> pressed;
    // Indices 0 to 255 are looked at, 256 entries at most; input 256 would wrap to 0 when narrowed
    // to the binding's byte.
    for (size_t index = 0; index < std::min(bits.size(), MaxBoundInput + 1); ++index)
        if (bits[index])
            pressed.push_back(index);
    return pressed;
}

// Entries that remain keep their values; true when the count changed.
template <typename T>
bool Resized(std::vector<T>& held, size_t count)
{
    if (held.size() == count)
        return false;
    held.resize(count, T{});
    return true;
}

// Only the input's identity is replaced, so the binding's other settings survive a new capture.
template <typename Binding>
void TakeInput(Binding& binding, uint32_t joystickId, const Candidate& candidate)
{
    binding.JoystickID = joystickId;
    binding.BoundJoyNumber = static_cast<uint8_t>(candidate.Index);
    binding.JoyType = candidate.Kind;
}

std::string BoundLine(const Candidate& candidate)
{
    const std::string index = std::to_string(candidate.Index);
    switch (candidate.Kind)
    {
    case JoyInputType::Axis:
        return "Bound to Axis: " + index;
    case JoyInputType::DPad:
        return "Bound to DPad: " + index;
    default:
        return "Bound to Button: " + index;
    }
}

}

void BindingManager::OnJoystickData(uint32_t joystickId, const JoystickData& data)
{
    // Captured input feeds the capture only; it neither moves the camera nor fires actions.
    if (Capture)
    {
        if (TryAssignBinding(joystickId, data))
        {
            // The captured values become the held state, so a button that is still down afterwards
            // already counts as on and is not by itself a new press.
            JoystickState& state = JoystickStates[joystickId];
            state.Held.Axes = data.Axes;
            state.Held.Buttons = data.Buttons;
        }
        return;
    }

    const auto [found, created] = JoystickStates.try_emplace(joystickId);
    JoystickData& held = found->second.Held;
    if (created)
    {
        // A new joystick starts at rest but at full size: a button already down in its first
        // delivery then reads as going from 0 to 1, and the size checks below stay quiet.
        held.Axes.assign(data.Axes.size(), 0.0f);
        held.Buttons.assign(data.Buttons.size(), false);
        held.Hats.assign(data.Hats.size(), false);
    }
    if (Resized(held.Axes, data.Axes.size()))
        TESSALY_LOG(Level::Warning, "The number of joystick axes changed in between updates! Deleting old values!");
    if (Resized(held.Buttons, data.Buttons.size()))
        TESSALY_LOG(Level::Warning,
                    "The number of joystick buttons changed in between updates! Deleting old values!");
    if (Resized(held.Hats, data.Hats.size()))
        TESSALY_LOG(Level::Warning, "The number of joystick hats changed in between updates! Deleting old values!");
    // Deliveries are queued rather than merged, so a press and release that both arrive between
    // two frames are still seen as two steps.
    found->second.Snapshots.push_back(data);
}

bool BindingManager::TryAssignBinding(uint32_t joystickId, const JoystickData& data)
{
    if (!Capture)
    {
        TESSALY_LOG(Level::Warning, "Trying to assign binding when not in binding state!");
        return false;
    }

    const std::vector<size_t> buttons = PressedIndices(data.Buttons);
    const std::vector<size_t> hats = PressedIndices(data.Hats);
    if (buttons.size() > 1 || hats.size() > 1)
    {
        TESSALY_LOG(Level::Warning, AmbiguousInput);
        return false;
    }
    std::optional<Candidate> candidate;
    if (!buttons.empty())
        candidate = Candidate{JoyInputType::Button, buttons.front()};
    // A hat bit wins over a button pressed with it.
    if (!hats.empty())
        candidate = Candidate{JoyInputType::DPad, hats.front()};
    // An axis must be the only input. With axes 0.1 and -0.7, the first is skipped as below 0.5
    // and axis 1 is taken as negative; a second axis at 0.5 or more, or a button or hat found
    // above, makes the input ambiguous.
    for (size_t axis = 0; axis < std::min<size_t>(data.Axes.size(), MaxBoundInput + 1); ++axis)
    {
        const float value = data.Axes[axis];
        if (std::fabs(value) < CaptureThreshold)
            continue;
        if (candidate)
        {
            TESSALY_LOG(Level::Warning, AmbiguousInput);
            return false;
        }
        candidate = Candidate{JoyInputType::Axis, axis, value < 0.0f};
    }
    if (!candidate)
        return false;

    // The index is used as it stands, which relies on removals cancelling or shifting a pending
    // capture.
    const CaptureTarget target = *Capture;
    if (target.List == BindingList::Camera)
    {
        CameraBinding& binding = CameraBindings[target.Index];
        TakeInput(binding, joystickId, *candidate);
        // A push in the negative direction sets the inversion, so the same push later reads as
        // positive: -0.7 becomes 0.7 before the dead zone. Buttons and hats clear it.
        binding.bInvert = candidate->Kind == JoyInputType::Axis && candidate->Negative ? 1 : 0;
    }
    else
        TakeInput(ActionBindings[target.Index], joystickId, *candidate);
    Capture.reset();
    TESSALY_LOG(Level::Info, BoundLine(*candidate));
    Global.MarkBindingsChanged();
    return true;
}

}
