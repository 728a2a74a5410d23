#include "persistence/BindingSectionsJson.h"

#include <optional>
#include <string_view>
#include <utility>

#include "devices/bindings/BindingManager.h"
#include "persistence/BindingJson.h"
#include "persistence/JsonWrite.h"
#include "persistence/RecordArrayJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

constexpr char PropertyKey[] = "Property";
constexpr char SpaceKey[] = "Space";
constexpr char InvertKey[] = "bInvert";
constexpr char ActionBehaviourKey[] = "ActionBehaviour";
constexpr char ClassOrInstanceKey[] = "ClassOrInstance";
constexpr char FunctionKey[] = "Function";
constexpr char ParametersKey[] = "Parameters";
constexpr char GuidKey[] = "GUID";
constexpr char IdKey[] = "ID";

template <typename Enum>
void ReadEnumByte(const Json& element, const char* key, Enum& field, const ReadSite& site)
{
    auto value = static_cast<uint8_t>(field);
    if (GuardedRead(element, key, EnumByte{value}, site))
        field = static_cast<Enum>(value);
}

// A package that is absent or null holds no element; any other single value is one.
template <typename Visit>
void ForEachPackageElement(const Json& document, const char* key, Visit visit)
{
    const Json* package = FindMember(document, key);
    if (package != nullptr && !package->is_null())
        ForEachListElement(*package, visit);
}

// One element per binding in list order; null without bindings.
template <typename Binding, typename WriteOwn>
void WriteBindings(Json& document, const char* key, const BindingManager& bindings, uint32_t count,
                   bool (BindingManager::*at)(uint32_t, Binding&) const, WriteOwn writeOwn)
{
    Json package;
    for (uint32_t index = 0; index < count; ++index)
    {
        Binding binding;
        if (!(bindings.*at)(index, binding))
            continue;
        Json element = Json::object();
        JoystickToJSON(element, binding);
        writeOwn(element, binding);
        package.push_back(std::move(element));
    }
    SetMember(document, key, std::move(package));
}

}

void WriteCameraBindingPackage(Json& document, const char* key, const BindingManager& bindings)
{
    WriteBindings(document, key, bindings, bindings.GetNumCameraBindings(), &BindingManager::GetCameraBindingAtIndex,
                  [](Json& element, const CameraBinding& binding) {
                      SetMember(element, PropertyKey, static_cast<int32_t>(binding.Property));
                      SetMember(element, SpaceKey, static_cast<int32_t>(binding.Space));
                      SetMember(element, InvertKey, binding.bInvert);
                  });
}

void ReadCameraBindingPackage(const Json& document, const char* key, BindingManager& bindings, const ReadSite& site)
{
    bindings.Reset();
    ForEachPackageElement(document, key, [&](const Json& element) {
        CameraBinding binding;
        LoadBinding(binding, element);
        ReadEnumByte(element, PropertyKey, binding.Property, site);
        ReadEnumByte(element, SpaceKey, binding.Space, site);
        GuardedRead(element, InvertKey, binding.bInvert, site);
        // Earlier versions could not roll, and tilted in local space only; what this version
        // wrote comes back as it was.
        if (IsEarlierBindingElement(element))
        {
            if (binding.Property == CameraBindingProperty::RollRotation)
                return;
            if (binding.Property == CameraBindingProperty::TiltRotation)
                binding.Space = MovementSpace::Local;
        }
        bindings.AddCameraBinding(binding);
    });
}

void WriteActionBindingPackage(Json& document, const char* key, const BindingManager& bindings)
{
    WriteBindings(document, key, bindings, bindings.GetNumActionBindings(), &BindingManager::GetActionBindingAtIndex,
                  [](Json& element, const ActionBinding& binding) {
                      SetMember(element, ActionBehaviourKey, static_cast<int32_t>(binding.ActionBehaviour));
                      SetMember(element, ClassOrInstanceKey, StringToJSON(binding.ClassOrInstance));
                      SetMember(element, FunctionKey, StringToJSON(binding.Function));
                      SetMember(element, ParametersKey, StringToJSON(binding.Parameters));
                  });
}

void ReadActionBindingPackage(const Json& document, const char* key, BindingManager& bindings, const ReadSite& site)
{
    ForEachPackageElement(document, key, [&](const Json& element) {
        ActionBinding binding;
        LoadBinding(binding, element);
        ReadEnumByte(element, ActionBehaviourKey, binding.ActionBehaviour, site);
        GuardedRead(element, ClassOrInstanceKey, binding.ClassOrInstance, site);
        GuardedRead(element, FunctionKey, binding.Function, site);
        GuardedRead(element, ParametersKey, binding.Parameters, site);
        bindings.AddActionBinding(binding);
    });
}

void WriteJoystickPackage(Json& document, const char* key, const BindingManager& bindings)
{
    Json package;
    for (const auto& [guid, id] : bindings.GetJoystickIds())
        package.push_back({{GuidKey, guid.ToString()}, {IdKey, id}});
    SetMember(document, key, std::move(package));
}

void ReadJoystickPackage(const Json& document, const char* key, BindingManager& bindings, const ReadSite& site)
{
    ForEachPackageElement(document, key, [&](const Json& element) {
        String text;
        uint32_t id = 0;
        const bool hasText = GuardedRead(element, GuidKey, text, site);
        const bool hasId = GuardedRead(element, IdKey, id, site);
        if (!hasText || !hasId)
            return;
        if (const std::optional<JoystickGUID> guid = JoystickGUID::Parse(std::string_view(text.c_str(), text.len())))
            bindings.AssignJoystickId(*guid, id);
    });
}

}
