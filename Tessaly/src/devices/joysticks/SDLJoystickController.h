#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "devices/joysticks/JoystickData.h"

union SDL_Event;

namespace Tessaly
{

class JoystickManager;

// Reads the local machine's joysticks through SDL's joystick subsystem and hands their input
// to the joystick registry, one complete snapshot per joystick and event time. Every device,
// one present at start included, opens through its device-added event. Only the joystick
// subsystem is used, and only the part this object started is shut down again: another SDL
// user in the process keeps its subsystems and its events. Without an open joystick, SDL looks
// for plugged devices a few times a second, not every frame. Runs on the game thread.
class SDLJoystickController
{
public:
    explicit SDLJoystickController(JoystickManager& manager);
    SDLJoystickController(const SDLJoystickController&) = delete;
    SDLJoystickController& operator=(const SDLJoystickController&) = delete;
    ~SDLJoystickController();

    // Drains SDL's joystick events and dispatches what changed.
    void Update();
    void AddJoystick(int32_t deviceIndex);
    void RemoveJoystick(int32_t instanceId);

    // Rest maps to 0 and both ends to exactly -1 and 1, even for an off-centre rest; an axis
    // resting at an end (a trigger) spans 0..1 or -1..0.
    static float NormalizeAxis(int16_t raw, int16_t rest);

private:
    struct SDLJoystickState
    {
        JoystickData Data;
        std::vector<int16_t> RestValues;
    };

    // True when the event changed the joystick's state.
    bool ApplyEvent(const SDL_Event& event);
    void DispatchState(int32_t instanceId, const SDLJoystickState& state);

    JoystickManager& Manager;
    bool StartedJoystickSubsystem = false;
    // When SDL last looked for plugged devices, in SDL's milliseconds.
    uint64_t LastDetectionTicks = 0;
    bool Detected = false;
    std::map<int32_t, SDLJoystickState> States; // by SDL instance id
};

}
