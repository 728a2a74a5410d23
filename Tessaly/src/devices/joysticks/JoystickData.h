#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Tessaly
{

// One input snapshot of a joystick, whatever its source.
struct JoystickData
{
    std::vector<float> Axes; // nominally -1..1; triggers may give 0..1 or -1..0
    std::vector<bool> Buttons; // on = pressed
    std::vector<bool> Hats; // positions 1, 2, 4 and 8: up, right, down, left

    bool operator==(const JoystickData& other) const = default;
};

using JoystickDataCallback = std::function<void(uint32_t joystickId, const JoystickData& data)>;

}
