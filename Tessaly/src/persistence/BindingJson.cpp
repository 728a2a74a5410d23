#include "persistence/BindingJson.h"

#include "persistence/CustomMembersJson.h"
#include "persistence/RecordMembersJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

constexpr char EarlierIsAxisKey[] = "bIsAxis";
constexpr char EarlierNumberKey[] = "AxisOrButtonNumber";

// The joystick part's reader is known in the log by this name, which a C++ function cannot
// have: a leading underscore and a capital are reserved.
constexpr char LoadBindingTag[] = "_LoadBinding";

template <typename Binding>
constexpr RecordMember<Binding> JoystickMembers[] = {
    {"Name", &Binding::Name},
    {"JoystickID", &Binding::JoystickID},
    {"JoyType", SignedByte<&Binding::JoyType>()},
    {"BoundJoyNumber", &Binding::BoundJoyNumber},
    {"DeadZone", &Binding::DeadZone},
    {"Sensitivity", &Binding::Sensitivity},
};

// The reader takes the table in three parts, because an earlier version's members stand in for
// the kind of input and its number.
template <typename Binding>
constexpr Members<Binding> NameAndJoystick(JoystickMembers<Binding>, 2);
template <typename Binding>
constexpr const RecordMember<Binding>& JoyTypeMember = JoystickMembers<Binding>[2];
template <typename Binding>
constexpr const RecordMember<Binding>& NumberMember = JoystickMembers<Binding>[3];
template <typename Binding>
constexpr Members<Binding> Response(JoystickMembers<Binding> + 4, 2);

bool HasValue(const Json& element, const char* key)
{
    const Json* member = FindMember(element, key);
    return member != nullptr && !member->is_null();
}

template <typename Binding>
void LoadJoystickPart(Binding& binding, const Json& element, const ReadSite& site)
{
    ReadMembers(element, binding, NameAndJoystick<Binding>, site);
    if (HasValue(element, EarlierIsAxisKey))
    {
        int8_t isAxis = 0;
        if (GuardedRead(element, EarlierIsAxisKey, isAxis, site))
            binding.JoyType = isAxis > 0 ? JoyInputType::Axis : JoyInputType::Button;
    }
    else
        ReadMember(element, JoyTypeMember<Binding>.Key, binding, JoyTypeMember<Binding>, site);
    const RecordMember<Binding>& number = NumberMember<Binding>;
    ReadMember(element, HasValue(element, EarlierNumberKey) ? EarlierNumberKey : number.Key, binding, number, site);
    ReadMembers(element, binding, Response<Binding>, site);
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
    WriteMembers(element, binding, JoystickMembers<CameraBinding>);
}

void JoystickToJSON(Json& element, const ActionBinding& binding)
{
    WriteMembers(element, binding, JoystickMembers<ActionBinding>);
}

}
