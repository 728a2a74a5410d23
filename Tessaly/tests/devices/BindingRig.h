#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/Bindings.h"
#include "core/camera/CameraParameters.h"
#include "core/camera/CameraStateTracking.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "core/settings/ProjectSettingsFixture.h"
#include "devices/bindings/BindingManager.h"
#include "support/LogCapture.h"

namespace TessalyTest
{

// A binding manager over real stores, lens values and camera state, with the log drained.
class BindingRig : public testing::Test
{
public:
    // The joystick id the cases deliver under.
    static constexpr uint32_t Stick = 3;

protected:
    void SetUp() override { DrainLog(); }

    void Deliver(const Tessaly::JoystickData& data, uint32_t joystickId = Stick)
    {
        Bindings.DispatchJoystickData(joystickId, data);
    }

    void Frame(double delta = 1.0 / 60.0) { Bindings.EvaluateFrame(delta, {Global, Project, Lens, Camera}); }

    std::vector<Tessaly::ActionEvent> DrainActions()
    {
        std::vector<Tessaly::ActionEvent> events;
        Tessaly::ActionEvent event;
        while (Bindings.GetNextActionEvent(event))
            events.push_back(event);
        return events;
    }

    ProjectTestOwner Owner;
    Tessaly::GlobalSettings Global{Owner};
    Tessaly::ProjectSettings Project{Global, Owner};
    Tessaly::CameraParameters Lens{Global, Project, Owner};
    Tessaly::CameraStateTracking Camera{Global, Project};
    Tessaly::BindingManager Bindings{Global};
};

// One stick's snapshot: axes, then the pressed buttons and hat bits by index.
inline Tessaly::JoystickData Input(std::vector<float> axes, std::vector<size_t> buttons = {},
                                   std::vector<size_t> hats = {}, size_t buttonCount = 4, size_t hatCount = 9)
{
    Tessaly::JoystickData data{std::move(axes), std::vector<bool>(buttonCount, false),
                               std::vector<bool>(hatCount, false)};
    for (const size_t button : buttons)
        data.Buttons[button] = true;
    for (const size_t hat : hats)
        data.Hats[hat] = true;
    return data;
}

inline Tessaly::CameraBinding AxisBinding(Tessaly::CameraBindingProperty property, uint8_t axis = 0,
                                          float deadZone = 0.0f)
{
    Tessaly::CameraBinding binding;
    binding.JoystickID = BindingRig::Stick;
    binding.JoyType = Tessaly::JoyInputType::Axis;
    binding.BoundJoyNumber = axis;
    binding.DeadZone = deadZone;
    binding.Property = property;
    return binding;
}

inline Tessaly::ActionBinding ButtonAction(Tessaly::ActionType behaviour, const char* function, uint8_t button = 0)
{
    Tessaly::ActionBinding binding;
    binding.JoystickID = BindingRig::Stick;
    binding.JoyType = Tessaly::JoyInputType::Button;
    binding.BoundJoyNumber = button;
    binding.DeadZone = 0.5f;
    binding.ActionBehaviour = behaviour;
    binding.Function = function;
    return binding;
}

}
