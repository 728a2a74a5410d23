#include "persistence/BindingJson.h"

#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

constexpr char NameKey[] = "Name";
constexpr char JoystickIdKey[] = "JoystickID";
constexpr char JoyTypeKey[] = "JoyType";
constexpr char BoundJoyNumberKey[] = "BoundJoyNumber";
constexpr char DeadZoneKey[] = "DeadZone";
constexpr char SensitivityKey[] = "Sensitivity";
constexpr char EarlierIsAxisKey[] = "bIsAxis";
constexpr char EarlierNumberKey[] = "AxisOrButtonNumber";

// The joystick part's reader is known in the log by this name, which a C++ function cannot
// have: a leading underscore and a capital are reserved.
constexpr char LoadBindingTag[] = "_LoadBinding";

bool HasValue(const Json& element, const char* key)
{
    const Json* member = FindMember(element, key);
    return member != nullptr && !member->is_null();
}

template <typename Binding>
void LoadJoystickPart(Binding& binding, const Json& element, const ReadSite& site)
{
    GuardedRead(element, NameKey, binding.Name, site);
    GuardedRead(element, JoystickIdKey, binding.JoystickID, site);
    if (HasValue(element, EarlierIsAxisKey))
    {
        int8_t isAxis = 0;
        if (GuardedRead(element, EarlierIsAxisKey, isAxis, site))
            binding.JoyType = isAxis > 0 ? JoyInputType::Axis : JoyInputType::Button;
    }
    else
    {
        auto joyType = static_cast<uint8_t>(binding.JoyType);
        if (GuardedRead(element, JoyTypeKey, joyType, site))
            binding.JoyType = static_cast<JoyInputType>(joyType);
    }
    GuardedRead(element, HasValue(element, EarlierNumberKey) ? EarlierNumberKey : BoundJoyNumberKey,
                binding.BoundJoyNumber, site);
    GuardedRead(element, DeadZoneKey, binding.DeadZone, site);
    GuardedRead(element, SensitivityKey, binding.Sensitivity, site);
}

template <typename Binding>
void WriteJoystickPart(Json& element, const Binding& binding)
{
    SetMember(element, NameKey, StringToJSON(binding.Name));
    SetMember(element, JoystickIdKey, binding.JoystickID);
    SetMember(element, JoyTypeKey, static_cast<int32_t>(binding.JoyType));
    SetMember(element, BoundJoyNumberKey, binding.BoundJoyNumber);
    SetMember(element, DeadZoneKey, FloatToJSON(binding.DeadZone));
    SetMember(element, SensitivityKey, FloatToJSON(binding.Sensitivity));
}

}

void LoadBinding(CameraBinding& binding, const Json& element)
{
    LoadJoystickPart(binding, element, TESSALY_READ_SITE_TAGGED(LoadBindingTag));
}

void LoadBinding(ActionBinding& binding, const Json& element)
{
    LoadJoystickPart(binding, element, TESSALY_READ_SITE_TAGGED(LoadBindingTag));
}

bool IsEarlierBindingElement(const Json& element)
{
    return HasValue(element, EarlierIsAxisKey) || HasValue(element, EarlierNumberKey);
}

void JoystickToJSON(Json& element, const CameraBinding& binding)
{
    WriteJoystickPart(element, binding);
}

void JoystickToJSON(Json& element, const ActionBinding& binding)
{
    WriteJoystickPart(element, binding);
}

}
