#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/String.h"

// Joystick bindings to camera controls and to named engine functions, and the joysticks they
// read. Field order and widths are part of the C API.
namespace Tessaly
{

enum class JoyInputType : uint8_t
{
    Button = 0,
    Axis = 1,
    DPad = 2,
};

enum class CameraBindingProperty : uint8_t
{
    ForwardMovement = 0,
    RightMovement = 1,
    UpMovement = 2,
    FocusDistance = 3,
    FocalLength = 4,
    RollRotation = 5,
    TiltRotation = 6,
    PanRotation = 7,
};

enum class MovementSpace : uint8_t
{
    Local = 0,
    LocalUpAligned = 1,
    Global = 2,
};

enum class ActionType : uint8_t
{
    Pressed = 0,
    Release = 1,
    ContinuousPressed = 2,
    ContinuousReleased = 3,
};

// A joystick input that drives one camera property continuously.
struct CameraBinding
{
    String Name;
    uint32_t JoystickID = 0;
    JoyInputType JoyType = JoyInputType::Button;
    uint8_t BoundJoyNumber = 0; // axis index, button index, or hat bit (1 up, 2 right, 4 down, 8 left)
    float DeadZone = 0.2f;
    float Sensitivity = 1.0f;
    CameraBindingProperty Property = CameraBindingProperty::ForwardMovement;
    MovementSpace Space = MovementSpace::LocalUpAligned;
    int32_t bInvert = 0;

    bool operator==(const CameraBinding& other) const = default;
};

// A joystick input that queues a call of a named function; the dead zone is its threshold.
struct ActionBinding
{
    String Name;
    uint32_t JoystickID = 0;
    JoyInputType JoyType = JoyInputType::Button;
    uint8_t BoundJoyNumber = 0;
    float DeadZone = 0.2f;
    float Sensitivity = 1.0f; // kept and saved, but without effect
    ActionType ActionBehaviour = ActionType::Pressed;
    String ClassOrInstance;
    String Function;
    String Parameters;

    bool operator==(const ActionBinding& other) const = default;
};

// A fired action binding: what the host calls.
struct ActionEvent
{
    String ClassOrInstance;
    String Function;
    String Parameters;

    bool operator==(const ActionEvent& other) const = default;
};

struct JoystickInfo
{
    uint32_t JoystickID = 0;
    String Name;
    uint8_t NumAxes = 0;
    uint8_t NumButtons = 0;
};

static_assert(sizeof(CameraBinding) == 40);
static_assert(offsetof(CameraBinding, JoystickID) == 16 && offsetof(CameraBinding, DeadZone) == 24 &&
              offsetof(CameraBinding, Property) == 32 && offsetof(CameraBinding, bInvert) == 36);
static_assert(sizeof(ActionBinding) == 88);
static_assert(offsetof(ActionBinding, ActionBehaviour) == 32 && offsetof(ActionBinding, ClassOrInstance) == 40);
static_assert(sizeof(ActionEvent) == 48);
static_assert(sizeof(JoystickInfo) == 32 && offsetof(JoystickInfo, Name) == 8 && offsetof(JoystickInfo, NumAxes) == 24);

}
