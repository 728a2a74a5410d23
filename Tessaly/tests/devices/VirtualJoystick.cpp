#include "devices/VirtualJoystick.h"

#include <array>

#include <gtest/gtest.h>

namespace TessalyTest
{

namespace
{

int DeviceIndexOf(SDL_JoystickID instance)
{
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == instance)
            return index;
    return -1;
}

}

VirtualJoystick::VirtualJoystick(uint16_t product, int axes, int buttons, int hats)
{
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    description.naxes = static_cast<Uint16>(axes);
    description.nbuttons = static_cast<Uint16>(buttons);
    description.nhats = static_cast<Uint16>(hats);
    description.vendor_id = 0x7e55;
    description.product_id = product;
    description.name = "Test Stick";
    const int deviceIndex = SDL_JoystickAttachVirtualEx(&description);
    EXPECT_GE(deviceIndex, 0) << SDL_GetError();
    Handle = SDL_JoystickOpen(deviceIndex);
    EXPECT_NE(Handle, nullptr) << SDL_GetError();
    Instance = SDL_JoystickInstanceID(Handle);
}

VirtualJoystick::~VirtualJoystick()
{
    Unplug();
}

void VirtualJoystick::SetAxis(int axis, int16_t value)
{
    EXPECT_EQ(SDL_JoystickSetVirtualAxis(Handle, axis, value), 0) << SDL_GetError();
}

void VirtualJoystick::SetButton(int button, bool pressed)
{
    EXPECT_EQ(SDL_JoystickSetVirtualButton(Handle, button, pressed ? SDL_PRESSED : SDL_RELEASED), 0)
        << SDL_GetError();
}

void VirtualJoystick::SetHat(int hat, uint8_t value)
{
    EXPECT_EQ(SDL_JoystickSetVirtualHat(Handle, hat, value), 0) << SDL_GetError();
}

void VirtualJoystick::Unplug()
{
    if (Handle == nullptr)
        return;
    SDL_JoystickDetachVirtual(DeviceIndexOf(Instance));
    SDL_JoystickClose(Handle);
    Handle = nullptr;
}

Tessaly::JoystickGUID VirtualJoystick::Guid() const
{
    const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(DeviceIndexOf(Instance));
    std::array<uint8_t, 16> bytes;
    std::copy(std::begin(guid.data), std::end(guid.data), bytes.begin());
    return Tessaly::JoystickGUID(bytes);
}

void FlushJoystickEvents()
{
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYDEVICEREMOVED);
}

void QueueJoystickEvent(SDL_Event event, Uint32 timestamp)
{
    event.common.timestamp = timestamp;
    EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError();
}

}
