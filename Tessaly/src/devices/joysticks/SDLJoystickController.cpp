#include "devices/joysticks/SDLJoystickController.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "core/Log.h"
#include "devices/joysticks/JoystickManager.h"

namespace Tessaly
{

namespace
{

constexpr size_t HatPositions = 9;
// How often SDL looks for plugged devices while none is open.
constexpr uint64_t DetectionIntervalMs = 250;
constexpr uint8_t HatDirections[] = {SDL_HAT_UP, SDL_HAT_RIGHT, SDL_HAT_DOWN, SDL_HAT_LEFT};

// The joystick events are one contiguous range; taking only them leaves every other event in the
// queue for whoever else uses SDL.
constexpr Uint32 FirstJoystickEvent = SDL_JOYAXISMOTION;
// Battery updates are taken only so they do not pile up in SDL's queue.
constexpr Uint32 LastJoystickEvent = SDL_JOYBATTERYUPDATED;

bool IsInputEvent(Uint32 type)
{
    return type == SDL_JOYAXISMOTION || type == SDL_JOYHATMOTION || type == SDL_JOYBUTTONDOWN ||
           type == SDL_JOYBUTTONUP;
}

Sint32 InstanceOf(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_JOYAXISMOTION:
        return event.jaxis.which;
    case SDL_JOYHATMOTION:
        return event.jhat.which;
    default:
        return event.jbutton.which;
    }
}

JoystickGUID GuidOf(SDL_Joystick* joystick)
{
    const SDL_JoystickGUID guid = SDL_JoystickGetGUID(joystick);
    std::array<uint8_t, 16> bytes;
    std::copy(std::begin(guid.data), std::end(guid.data), bytes.begin());
    return JoystickGUID(bytes);
}

size_t CountOf(int count)
{
    return count > 0 ? static_cast<size_t>(count) : 0;
}

}

SDLJoystickController::SDLJoystickController(JoystickManager& manager) : Manager(manager)
{
    // A failed start leaves SDL without joysticks; there is nothing else to do about it.
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0)
    {
        // SDL's own SIGINT and SIGTERM handlers would only queue a quit event nobody here reads,
        // and the host could no longer be stopped.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        StartedJoystickSubsystem = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    }
    SDL_JoystickEventState(SDL_ENABLE);
}

SDLJoystickController::~SDLJoystickController()
{
    for (const auto& [instanceId, state] : States)
        SDL_JoystickClose(SDL_JoystickFromInstanceID(instanceId));
    if (StartedJoystickSubsystem)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void SDLJoystickController::Update()
{
    // Devices come and go at once; input is grouped by its time and applied afterwards.
    std::map<Uint32, std::vector<SDL_Event>> inputByTime;
    // Only the joysticks: pumping every event would also drain another SDL user's window events.
    // An open joystick's input is read every frame; with none, the update only looks for plugged
    // devices (system calls each time), which a fraction of a second's wait does not harm. A
    // device SDL adds itself (a virtual one) queues its event at once either way.
    const uint64_t now = SDL_GetTicks64();
    if (!States.empty() || !Detected || now - LastDetectionTicks >= DetectionIntervalMs)
    {
        SDL_JoystickUpdate();
        LastDetectionTicks = now;
        Detected = true;
    }
    std::array<SDL_Event, 64> events;
    int count = 0;
    while ((count = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT, FirstJoystickEvent,
                                   LastJoystickEvent)) > 0)
    {
        for (int index = 0; index < count; ++index)
        {
            const SDL_Event& event = events[static_cast<size_t>(index)];
            if (event.type == SDL_JOYDEVICEADDED)
                AddJoystick(event.jdevice.which);
            else if (event.type == SDL_JOYDEVICEREMOVED)
                RemoveJoystick(event.jdevice.which);
            else if (IsInputEvent(event.type))
                inputByTime[event.common.timestamp].push_back(event);
        }
    }

    for (const auto& [time, group] : inputByTime)
    {
        std::set<int32_t> touched;
        for (const SDL_Event& event : group)
            if (ApplyEvent(event))
                touched.insert(InstanceOf(event));
        for (const int32_t instanceId : touched)
            DispatchState(instanceId, States.at(instanceId));
    }
}

bool SDLJoystickController::ApplyEvent(const SDL_Event& event)
{
    const auto found = States.find(InstanceOf(event));
    if (found == States.end())
    {
        TESSALY_LOG_AS("Update", Level::Error,
                       "Received data for a non-registered SDL joystick! This should not happen!");
        return false;
    }
    JoystickData& data = found->second.Data;
    switch (event.type)
    {
    case SDL_JOYAXISMOTION:
        if (event.jaxis.axis >= data.Axes.size())
        {
            TESSALY_LOG_AS("Update", Level::Error, "Received out-of bounds axis index for SDL Joystick!");
            return false;
        }
        data.Axes[event.jaxis.axis] = NormalizeAxis(event.jaxis.value, found->second.RestValues[event.jaxis.axis]);
        return true;
    case SDL_JOYHATMOTION:
        // Every hat of a device shares these four positions.
        for (const uint8_t direction : HatDirections)
            data.Hats[direction] = (event.jhat.value & direction) != 0;
        return true;
    default:
        if (event.jbutton.button >= data.Buttons.size())
        {
            TESSALY_LOG_AS("Update", Level::Error, "Received out-of bounds button index for SDL Joystick!");
            return false;
        }
        data.Buttons[event.jbutton.button] = event.type == SDL_JOYBUTTONDOWN;
        return true;
    }
}

void SDLJoystickController::DispatchState(int32_t instanceId, const SDLJoystickState& state)
{
    // Every dispatch looks the identity up again: two devices of one identity share its id.
    uint32_t joystickId = 0;
    if (!Manager.FindJoystickId(GuidOf(SDL_JoystickFromInstanceID(instanceId)), joystickId))
    {
        TESSALY_LOG_AS("Update", Level::Error, "Could not find correct Joystick!");
        return;
    }
    Manager.DispatchJoystickData(joystickId, state.Data);
}

void SDLJoystickController::AddJoystick(int32_t deviceIndex)
{
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (joystick == nullptr)
    {
        TESSALY_LOG(Level::Warning, "Could not open Joystick!");
        return;
    }
    const SDL_JoystickID instanceId = SDL_JoystickInstanceID(joystick);
    if (instanceId == -1)
    {
        TESSALY_LOG(Level::Error, "Could not open Joystick!");
        SDL_JoystickClose(joystick);
        return;
    }
    const JoystickGUID guid = GuidOf(joystick);
    if (States.count(instanceId) != 0)
    {
        TESSALY_LOG(Level::Warning, "Newly added joystick was already opened!? This should never happen!");
        // Opening again took a second reference; the state holds one only.
        SDL_JoystickClose(joystick);
    }

    const size_t axes = CountOf(SDL_JoystickNumAxes(joystick));
    const size_t buttons = CountOf(SDL_JoystickNumButtons(joystick));
    const char* name = SDL_JoystickName(joystick);
    Manager.RegisterJoystick(guid, name ? name : "", static_cast<uint32_t>(axes), static_cast<uint32_t>(buttons));

    SDLJoystickState& state = States[instanceId];
    state.Data.Axes.resize(axes, 0.0f);
    state.Data.Buttons.resize(buttons, false);
    state.Data.Hats.resize(HatPositions, false);
    state.RestValues.resize(axes, 0);
    for (size_t axis = 0; axis < axes; ++axis)
    {
        Sint16 rest = 0;
        SDL_JoystickGetAxisInitialState(joystick, static_cast<int>(axis), &rest);
        state.RestValues[axis] = rest;
    }
}

void SDLJoystickController::RemoveJoystick(int32_t instanceId)
{
    const auto found = States.find(instanceId);
    if (found == States.end())
        return;
    TESSALY_LOG(Level::Info, "Removing SDL Joystick!");
    // The registry keeps the joystick's id and entry, so its bindings work again when it returns.
    SDL_JoystickClose(SDL_JoystickFromInstanceID(instanceId));
    States.erase(found);
}

float SDLJoystickController::NormalizeAxis(int16_t raw, int16_t rest)
{
    const double v = raw;
    const double r = rest;
    if (rest == -32768)
        return static_cast<float>((v + 32768.0) / 65535.0);
    if (rest == 32767)
        return static_cast<float>((v - 32767.0) / 65535.0);
    if (v < r)
        return static_cast<float>((v - r) / (r + 32768.0));
    if (v > r)
        return static_cast<float>((v - r) / (32767.0 - r));
    return 0.0f;
}

}
