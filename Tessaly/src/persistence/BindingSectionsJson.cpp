#include "persistence/BindingSectionsJson.h"

#include <optional>
#include <string_view>
#include <utility>

#include "devices/bindings/BindingManager.h"
#include "persistence/BindingJson.h"
#include "persistence/CustomMembersJson.h"
#include "persistence/RecordArrayJson.h"
#include "persistence/RecordMembersJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

// Each binding's own members, beside its joystick part.
constexpr RecordMember<CameraBinding> CameraBindingMembers[] = {
    {"Property", SignedByte<&CameraBinding::Property, ByteReading::NumbersOnly>()},
    {"Space", SignedByte<&CameraBinding::Space, ByteReading::NumbersOnly>()},
    {"bInvert", &CameraBinding::bInvert},
};

constexpr RecordMember<ActionBinding> ActionMembers[] = {
    {"ActionBehaviour", SignedByte<&ActionBinding::ActionBehaviour, ByteReading::NumbersOnly>()},
    {"ClassOrInstance", &ActionBinding::ClassOrInstance},
    {"Function", &ActionBinding::Function},
    {"Parameters", &ActionBinding::Parameters},
};

// No member table for a pair: it is added only when both members read and the identity parses.
constexpr char GuidKey[] = "GUID";
constexpr char IdKey[] = "ID";

// A package that is absent or null holds no element; any other single value is one.
template <typename Visit>
void ForEachPackageElement(const Json& document, const char* key, Visit visit)
{
    const Json* package = FindMember(document, key);
    if (package != nullptr && !package->is_null())
        ForEachListElement(*package, visit);
}

// One element per binding in list order; null without bindings.
template <typename Binding>
void WriteBindings(Json& document, const char* key, const BindingManager& bindings, uint32_t count,
                   bool (BindingManager::*at)(uint32_t, Binding&) const, Members<Binding> own)
{
    Json package;
    for (uint32_t index = 0; index < count; ++index)
    {
        Binding binding;
        if (!(bindings.*at)(index, binding))
            continue;
        Json element = Json::object();
        JoystickToJSON(element, binding);
        WriteMembers(element, binding, own);
        package.push_back(std::move(element));
    }
    SetMember(document, key, std::move(package));
}

}

void WriteCameraBindingPackage(Json& document, const char* key, const BindingManager& bindings)
{
    WriteBindings(document, key, bindings, bindings.GetNumCameraBindings(), &BindingManager::GetCameraBindingAtIndex,
                  CameraBindingMembers);
}

void ReadCameraBindingPackage(const Json& document, const char* key, BindingManager& bindings, const ReadSite& site)
{
    bindings.Reset();
    ForEachPackageElement(document, key, [&](const Json& element) {
        CameraBinding binding;
        LoadBinding(binding, element);
        ReadMembers(element, binding, CameraBindingMembers, site);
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
                  ActionMembers);
}

void ReadActionBindingPackage(const Json& document, const char* key, BindingManager& bindings, const ReadSite& site)
{
    ForEachPackageElement(document, key, [&](const Json& element) {
        ActionBinding binding;
        LoadBinding(binding, element);
        ReadMembers(element, binding, ActionMembers, site);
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
