/*
 * Builds the strings a binding row shows: its name, what it does and which input drives it. A name
 * falls back to a default made from the action text, and the mapping text puts a direction or
 * behaviour tag before the input. Enum values are looked up in tables through a bounds check, so a
 * stored byte outside a table still gives a text.
 */
#include "devices/bindings/BindingTexts.h"

#include <array>
#include <cstddef>

namespace Tessaly
{

namespace
{

constexpr char UnboundText[] = "Unbound";
constexpr char EmptyActionText[] = "Empty Action Binding";
// Stored bytes the tables have no entry for.
constexpr char UnknownText[] = "Unknown";

// Indexed by the enum's numeric value, as are the two tables below, so the order of entries must
// follow the enums.
constexpr std::array<const char*, 8> PropertyTexts = {
    "ForwardMovement", "RightMovement", "UpMovement",   "FocusDistance",
    "FocalLength",     "RollRotation",  "TiltRotation", "PanRotation",
};
constexpr std::array<const char*, 3> SpaceTexts = {"Local", "LocalUpAligned", "Global"};
constexpr std::array<const char*, 4> BehaviourTags = {"(P)", "(R)", "(C P)", "(C R)"};

// The caller picks the fallback: a visible word for properties and spaces, an empty text for
// behaviour tags.
template <size_t N, typename Enum>
const char* TextOf(const std::array<const char*, N>& texts, Enum value, const char* missing)
{
    const auto index = static_cast<size_t>(value);
    return index < N ? texts[index] : missing;
}

std::string Text(const String& text)
{
    // The length is passed along so that the copy does not depend on finding a terminating zero.
    return std::string(text.c_str(), text.len());
}

template <typename Binding>
std::string NameOrDefault(const Binding& binding)
{
    if (binding.Name.len() != 0)
        return Text(binding.Name);
    return BindingDefaultName(binding);
}

// The tag, one blank, then the kind of input and its number; an unknown kind shows no input.
template <typename Binding>
std::string Mapping(const Binding& binding, const char* tag)
{
    std::string text = std::string(tag) + " ";
    switch (binding.JoyType)
    {
    case JoyInputType::Axis:
        return text + "Axis #" + std::to_string(binding.BoundJoyNumber);
    case JoyInputType::DPad:
        return text + "DPad #" + std::to_string(binding.BoundJoyNumber);
    case JoyInputType::Button:
        return text + "Button #" + std::to_string(binding.BoundJoyNumber);
    }
    return text;
}

}

std::string BindingName(const CameraBinding& binding)
{
    return NameOrDefault(binding);
}

std::string BindingName(const ActionBinding& binding)
{
    return NameOrDefault(binding);
}

std::string BindingDefaultName(const CameraBinding& binding)
{
    return BindingActionText(binding);
}

std::string BindingDefaultName(const ActionBinding& binding)
{
    const std::string action = BindingActionText(binding);
    // The comparison cannot catch a real function by mistake, because its text ends in
    // parentheses.
    return action == UnboundText ? EmptyActionText : action;
}

std::string BindingActionText(const CameraBinding& binding)
{
    return std::string(TextOf(PropertyTexts, binding.Property, UnknownText)) + " (" +
           TextOf(SpaceTexts, binding.Space, UnknownText) + ")";
}

std::string BindingActionText(const ActionBinding& binding)
{
    if (binding.Function.len() == 0)
        return UnboundText;
    return Text(binding.Function) + "(" + Text(binding.Parameters) + ")";
}

std::string BindingMappingString(const CameraBinding& binding)
{
    const bool inverted = binding.bInvert != 0;
    // An axis that is not inverted has an empty tag, but the blank stays: input 2 reads " Axis
    // #2".
    if (binding.JoyType == JoyInputType::Axis)
        return Mapping(binding, inverted ? "(Inv)" : "");
    return Mapping(binding, inverted ? "(+ Dir)" : "(- Dir)");
}

std::string BindingMappingString(const ActionBinding& binding)
{
    return Mapping(binding, TextOf(BehaviourTags, binding.ActionBehaviour, ""));
}

}
