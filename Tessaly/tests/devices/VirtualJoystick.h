#pragma once

#include <cstdint>

#include <SDL.h>

#include "devices/joysticks/JoystickGUID.h"

namespace TessalyTest
{

// A real SDL joystick through SDL's virtual-joystick driver, plugged in while the object lives.
// Its identity follows the product number, so two with the same product share one. What is set
// reaches SDL's event queue at the next pump.
class VirtualJoystick
{
public:
    VirtualJoystick(uint16_t product, int axes, int buttons, int hats);
    ~VirtualJoystick();
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    void SetAxis(int axis, int16_t value);
    void SetButton(int button, bool pressed);
    void SetHat(int hat, uint8_t value);
    // Pulls the plug now; the destructor then has nothing left to do.
    void Unplug();

    SDL_JoystickID InstanceId() const { return Instance; }
    Tessaly::JoystickGUID Guid() const;

private:
    SDL_Joystick* Handle = nullptr;
    SDL_JoystickID Instance = -1;
};

// Drops the joystick events still queued, so a case starts from a quiet queue.
void FlushJoystickEvents();

// Queues an input event as SDL would, at a chosen time.
void QueueJoystickEvent(SDL_Event event, Uint32 timestamp);

}
