/*
 * Implements the manager's ownership of objects, the properties objects carry, and the path from a
 * property to its animation curves. An FbxProperty is a light handle: it points to its owner and
 * to the data entry in the owner's list. GetCurve goes from property to curve node to channel to
 * curve, creating what is absent only when asked, and new objects are handed to the manager to
 * own.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "FbxAnimation.h"
#include "FbxCreate.h"

namespace
{

// The alternative chosen here must fit the type's storage, since readers of the value test for it:
// Float is held as a double, Integer as FbxLongLong. Text and types without storage start as an
// empty string.
FbxPropertyData::Value InitialValue(const FbxDataType& type)
{
    switch (type.Kind)
    {
    case FbxDataType::Storage::Double3:
        return FbxDouble3();
    case FbxDataType::Storage::Double:
    case FbxDataType::Storage::Float:
        return 0.0;
    case FbxDataType::Storage::Integer:
    case FbxDataType::Storage::LongLong:
        return FbxLongLong{0};
    case FbxDataType::Storage::Text:
    case FbxDataType::Storage::None:
        break;
    }
    return std::string();
}

// Channel names and values of a new curve node, from the property's current value.
std::vector<FbxAnimCurveNode::Channel> ChannelsOf(const FbxPropertyData& property)
{
    // A vector of (1, 2, 3) gives X = 1, Y = 2 and Z = 3, without curves; a single number gives
    // one channel named after the property. Text gives no channels, so GetCurve returns null for
    // it.
    if (const FbxDouble3* vector = std::get_if<FbxDouble3>(&property.Data))
        return {{"X", (*vector)[0], nullptr}, {"Y", (*vector)[1], nullptr}, {"Z", (*vector)[2], nullptr}};
    if (const double* number = std::get_if<double>(&property.Data))
        return {{property.Name, *number, nullptr}};
    if (const FbxLongLong* integer = std::get_if<FbxLongLong>(&property.Data))
        return {{property.Name, static_cast<double>(*integer), nullptr}};
    return {};
}

}

void FbxTime::SetSecondDouble(double seconds)
{
    // Rounds to the nearest tick rather than truncating, so a product just below a whole tick is
    // not pulled down by one.
    Ticks = std::llround(seconds * static_cast<double>(TicksPerSecond));
}

FbxManager* FbxManager::Create()
{
    return new FbxManager();
}

void FbxManager::Destroy()
{
    // The manager must come from new, as in Create. Its pointer and those to the objects it owns
    // are invalid afterwards.
    delete this;
}

FbxManager::~FbxManager()
{
    // Newest first: an object may point at older ones while it goes.
    while (!Objects.empty())
        Objects.pop_back();
}

FbxObject::FbxObject(FbxManager& manager, FbxScene* scene, const char* name)
    : Manager(manager), Scene(scene), Name(name != nullptr ? name : ""), Id(manager.NextId())
{
}

FbxProperty FbxObject::FindProperty(const char* name)
{
    if (name == nullptr)
        return {};
    for (FbxPropertyData& property : Properties)
        if (property.Name == name)
            return FbxProperty(this, &property);
    return {};
}

FbxProperty FbxObject::AddProperty(const FbxDataType& type, const char* name, FbxPropertyData::Value initial,
                                   uint32_t flags)
{
    // The returned handle points at this entry, so the container must not move its elements as it
    // grows. The data type is kept by address and must outlive the property.
    FbxPropertyData& property = Properties.emplace_back();
    property.Name = name;
    property.Type = &type;
    property.Flags = flags;
    property.Data = std::move(initial);
    return FbxProperty(this, &property);
}

FbxProperty FbxProperty::Create(FbxObject* owner, const FbxDataType& type, const char* name, const char* label,
                                bool checkForDuplicates)
{
    if (owner == nullptr || name == nullptr || *name == '\0')
        return {};
    // A name that is already taken never gets a second property: the caller receives the existing
    // one, with its type and label untouched, or an invalid handle.
    if (FbxProperty existing = owner->FindProperty(name); existing.IsValid())
        return checkForDuplicates ? existing : FbxProperty();
    FbxProperty property = owner->AddProperty(type, name, InitialValue(type));
    property.Data->Label = label != nullptr ? label : "";
    return property;
}

bool FbxProperty::ModifyFlag(FbxPropertyFlags::EFlags flag, bool value)
{
    if (!IsValid())
        return false;
    Data->Flags = value ? (Data->Flags | flag) : (Data->Flags & ~static_cast<uint32_t>(flag));
    return true;
}

FbxAnimCurveNode* FbxProperty::GetCurveNode(FbxAnimLayer* layer, bool create)
{
    // A property has at most one curve node per layer, and this search keeps it so. Data and layer
    // must not be null; GetCurve checks both before calling.
    const auto found = std::find_if(Data->CurveNodes.begin(), Data->CurveNodes.end(),
                                    [layer](const FbxAnimCurveNode* node) { return node->GetLayer() == layer; });
    if (found != Data->CurveNodes.end())
        return *found;
    FbxScene* scene = layer->GetScene();
    if (!create || scene == nullptr)
        return nullptr;
    const char* name = Data->Type->CurveNodeName != nullptr ? Data->Type->CurveNodeName : Data->Name.c_str();
    FbxAnimCurveNode* node = scene->GetManager().Adopt(
        std::make_unique<FbxAnimCurveNode>(scene->GetManager(), scene, name, layer, Owner, Data->Name));
    // The node must be entered in the scene, the layer and the property alike: the document
    // builder lists scene members, time spans are found through layers, and the search above looks
    // in the property.
    scene->AddMember(node);
    node->GetChannels() = ChannelsOf(*Data);
    layer->AddCurveNode(node);
    Data->CurveNodes.push_back(node);
    return node;
}

FbxAnimCurve* FbxProperty::GetCurve(FbxAnimLayer* layer, const char* channel, bool create)
{
    if (!IsValid() || layer == nullptr || !GetFlag(FbxPropertyFlags::eAnimatable))
        return nullptr;
    FbxAnimCurveNode* node = GetCurveNode(layer, create);
    if (node == nullptr || node->GetChannels().empty())
        return nullptr;
    std::vector<FbxAnimCurveNode::Channel>& channels = node->GetChannels();
    // Without a channel name the first channel is used, which is X for a vector.
    const auto found = channel == nullptr ? channels.begin()
                                          : std::find_if(channels.begin(), channels.end(),
                                                         [channel](const FbxAnimCurveNode::Channel& candidate)
                                                         { return candidate.Name == channel; });
    if (found == channels.end())
        return nullptr;
    if (found->Curve == nullptr && create)
        found->Curve = FbxAnimCurve::Create(layer->GetScene(), "");
    return found->Curve;
}
