#pragma once

#include <cstdint>
#include <map>

#include "devices/joysticks/JoystickData.h"
#include "devices/joysticks/JoystickGUID.h"

namespace Tessaly
{

class JoystickManager;

// Turns the companion app's joysticks into registered joysticks, so they bind and drive the
// camera like local devices. The app's joysticks bring no identity of their own: each gets one
// made from its number and its axis and button counts, the same in every run.
class ARKitJoystickController
{
public:
    static constexpr uint32_t CountLimit = 256; // counts are kept as bytes

    explicit ARKitJoystickController(JoystickManager& manager);

    // Registers the joystick on first sight and dispatches its data; hats stay empty.
    void ReceiveJoystickData(uint16_t joystickNumber, const JoystickData& data);
    // The number, axis count and button count as fixed-width hexadecimal fields, so two
    // different joysticks never share an identity. The first identity made for a number stays.
    JoystickGUID MakeJoystickGUID(uint16_t joystickNumber, uint32_t numAxes, uint32_t numButtons);

private:
    JoystickManager& Manager;
    std::map<uint16_t, JoystickGUID> Guids;
};

}
