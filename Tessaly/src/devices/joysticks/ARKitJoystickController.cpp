/*
 * Feeds joystick snapshots from the companion app into the manager. Each snapshot's number and
 * counts lead to an identity, and the identity leads to the manager's id. An unknown identity is
 * registered first, if its counts fit, and then the data is dispatched under that id. The
 * identities made so far are remembered by joystick number.
 */
#include "devices/joysticks/ARKitJoystickController.h"

#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>

#include "core/Log.h"
#include "devices/joysticks/JoystickManager.h"

namespace Tessaly
{

namespace
{

uint32_t CountOf(size_t size)
{
    // Clamped, not truncated: a size of 2^32 + 5 would otherwise become 5 and pass the limit
    // check.
    return size > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                       : static_cast<uint32_t>(size);
}

}

ARKitJoystickController::ARKitJoystickController(JoystickManager& manager) : Manager(manager)
{
}

JoystickGUID ARKitJoystickController::MakeJoystickGUID(uint16_t joystickNumber, uint32_t numAxes,
                                                       uint32_t numButtons)
{
    // Looked up by number alone, so a joystick that first reports 2 axes and later 4 keeps the
    // identity made with 2.
    const auto known = Guids.find(joystickNumber);
    if (known != Guids.end())
        return known->second;
    // 12 zeros, then 4 digits of number and 8 each of the counts: 32 digits.
    char text[JoystickGUID::TextLength + 1];
    // Number 1 with 2 axes and 3 buttons gives 000000000000 0001 00000002 00000003, without the
    // spaces.
    std::snprintf(text, sizeof text, "000000000000%04x%08x%08x", static_cast<unsigned>(joystickNumber),
                  static_cast<unsigned>(numAxes), static_cast<unsigned>(numButtons));
    return Guids.emplace(joystickNumber, JoystickGUID(text)).first->second;
}

void ARKitJoystickController::ReceiveJoystickData(uint16_t joystickNumber, const JoystickData& data)
{
    const uint32_t numAxes = CountOf(data.Axes.size());
    const uint32_t numButtons = CountOf(data.Buttons.size());
    const JoystickGUID guid = MakeJoystickGUID(joystickNumber, numAxes, numButtons);
    uint32_t joystickId = 0;
    if (!Manager.FindJoystickId(guid, joystickId))
    {
        TESSALY_LOG(Level::Info, "Registering new ARKit Joystick!");
        // Refused joysticks keep their identity and are tried again with their next data.
        if (numAxes >= CountLimit)
        {
            // 256 itself is refused: the manager narrows the counts to uint8_t, where 256 would
            // become 0.
            TESSALY_LOG(Level::Error, "Received too many axes: " + std::to_string(numAxes));
            return;
        }
        if (numButtons >= CountLimit)
        {
            TESSALY_LOG(Level::Error, "Received too many buttons: " + std::to_string(numButtons));
            return;
        }
        joystickId = Manager.RegisterJoystick(guid, "ARKit Joystick " + std::to_string(joystickNumber), numAxes,
                                              numButtons);
    }
    Manager.DispatchJoystickData(joystickId, data);
}

}
