/*
 * Turns a scene into the element tree that is later encoded as a file. BuildDocument first
 * collects the scene's members by type, and those lists drive the definitions, the objects and the
 * takes, so that the counts agree with what is written. Objects and connections are filled in the
 * same pass: an element carries an object's own data, and a separate connection entry ties its id
 * to a parent or to a parent's property. Property lines of objects, settings and templates go
 * through AddPropertyLine, which brings each value to its declared type. The scene is only read.
 */
#include "FbxDocument.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>

#include "FbxAnimation.h"
#include "FbxPropertyTemplates.h"
#include "FbxScene.h"

namespace FbxFile
{
namespace
{

// Selects by dynamic_cast, so a base type also collects its derived classes: FbxNodeAttribute
// yields cameras along with any other attribute. The result keeps the scene's member order and
// holds plain pointers, valid only as long as the objects are.
template <typename T>
std::vector<const T*> MembersOf(const FbxScene& scene)
{
    std::vector<const T*> found;
    for (const FbxObject* object : scene.GetMembers())
        if (const T* typed = dynamic_cast<const T*>(object))
            found.push_back(typed);
    return found;
}

// The file knows the root node as id 0.
int64_t FileId(const FbxScene& scene, const FbxObject* object)
{
    return object == scene.GetRootNode() ? 0 : object->GetUniqueID();
}

// Letters are appended in a fixed order: an animatable, user-defined property that has a curve
// node gives "A+U", and one with none of these gives an empty string.
std::string PropertyFlags(const FbxPropertyData& property)
{
    std::string flags;
    if (property.Flags & FbxPropertyFlags::eAnimatable)
        flags += 'A';
    // The plus depends on curve nodes, not on keys, so it appears even if the curves themselves
    // are left out for having no keys.
    if (!property.CurveNodes.empty())
        flags += '+';
    if (property.Flags & FbxPropertyFlags::eUserDefined)
        flags += 'U';
    return flags;
}

double NumberOf(const FbxPropertyData::Value& value)
{
    if (const double* number = std::get_if<double>(&value))
        return *number;
    if (const FbxLongLong* integer = std::get_if<FbxLongLong>(&value))
        return static_cast<double>(*integer);
    return 0.0;
}

// A double loses its fraction toward zero, so 2.9 becomes 2 and -2.9 becomes -2. Values that are
// not numbers give 0.
FbxLongLong IntegerOf(const FbxPropertyData::Value& value)
{
    if (const FbxLongLong* integer = std::get_if<FbxLongLong>(&value))
        return *integer;
    if (const double* number = std::get_if<double>(&value))
        return static_cast<FbxLongLong>(*number);
    return 0;
}

// The value goes in the width its declared type names, however it was set: readers check it.
void AddPropertyLine(Element& properties, const std::string& name, const FbxDataType& type, std::string flags,
                     const FbxPropertyData::Value& value)
{
    // Four strings lead the line, then come the components: three for a vector, one for a number
    // or text, none for a type without storage. The casts below choose the variant's alternative
    // and with it the stored width.
    std::vector<Value> values{name, std::string(type.TypeName), std::string(type.TypeLabel), std::move(flags)};
    switch (type.Kind)
    {
    case FbxDataType::Storage::Double3:
    {
        const FbxDouble3* vector = std::get_if<FbxDouble3>(&value);
        const FbxDouble3 components = vector != nullptr ? *vector : FbxDouble3();
        values.insert(values.end(), {components[0], components[1], components[2]});
        break;
    }
    case FbxDataType::Storage::Double:
        values.emplace_back(NumberOf(value));
        break;
    case FbxDataType::Storage::Float:
        values.emplace_back(static_cast<float>(NumberOf(value)));
        break;
    case FbxDataType::Storage::Integer:
        values.emplace_back(static_cast<int32_t>(IntegerOf(value)));
        break;
    case FbxDataType::Storage::LongLong:
        values.emplace_back(int64_t{IntegerOf(value)});
        break;
    case FbxDataType::Storage::Text:
    {
        const std::string* text = std::get_if<std::string>(&value);
        values.emplace_back(text != nullptr ? *text : std::string());
        break;
    }
    case FbxDataType::Storage::None:
        break;
    }
    properties.Add("P", std::move(values));
}

void AddProperty(Element& properties, const FbxPropertyData& property)
{
    AddPropertyLine(properties, property.Name, *property.Type, PropertyFlags(property), property.Data);
}

void AddProperties(Element& parent, const FbxObject& object)
{
    Element& properties = parent.Add("Properties70");
    for (const FbxPropertyData& property : object.GetProperties())
        AddProperty(properties, property);
}

void AddTimeProperty(Element& properties, const char* name, int64_t ticks)
{
    AddPropertyLine(properties, name, FbxTimeDT, std::string(), FbxLongLong{ticks});
}

struct TimeSpan
{
    int64_t Start = 0;
    int64_t Stop = 0;
};

TimeSpan SpanOf(const FbxAnimStack& stack)
{
    // Starting from the opposite extremes lets the first key replace both, and leaves start above
    // stop if no key is found, which the return turns into 0 to 0. Curves with keys at 10 to 50
    // and 30 to 90 give 10 to 90.
    int64_t start = std::numeric_limits<int64_t>::max();
    int64_t stop = std::numeric_limits<int64_t>::min();
    for (const FbxAnimLayer* layer : stack.GetLayers())
        for (const FbxAnimCurveNode* node : layer->GetCurveNodes())
            for (const FbxAnimCurveNode::Channel& channel : node->GetChannels())
                if (channel.Curve != nullptr && channel.Curve->KeyGetCount() > 0)
                {
                    // Looking only at the first and last key relies on each curve keeping its keys
                    // in time order.
                    start = std::min(start, channel.Curve->GetKeys().front().Time.Get());
                    stop = std::max(stop, channel.Curve->GetKeys().back().Time.Get());
                }
    return start <= stop ? TimeSpan{start, stop} : TimeSpan{};
}

// A curve without keys animates nothing, and some readers fail on one: it is left out, and
// its channel keeps the curve node's value.
bool IsWritten(const FbxAnimCurve* curve)
{
    return curve != nullptr && curve->KeyGetCount() > 0;
}

// Two values in 1/10000 steps in the halves of a 32-bit word, kept in a float's bits as
// the key attribute data stores weights and velocities.
float PackPair(float first, float second)
{
    // The clamp keeps the scaled value within a signed 16-bit integer, and the cast to uint16_t
    // stores a negative as two's complement: 0.3333 gives 3333 or 0x0D05, -1 gives -10000 or
    // 0xD8F0.
    const auto step = [](float value)
    { return static_cast<uint32_t>(static_cast<uint16_t>(std::lround(std::clamp(value, -3.2768f, 3.2767f) * 10000.0f))); };
    // The first value goes in the low half, the second in the high half. The step returns 32
    // unsigned bits so that the shift cannot run into an int's sign bit. Two values of 0.3333 give
    // 0x0D050D05.
    const uint32_t bits = step(first) | (step(second) << 16);
    float packed;
    std::memcpy(&packed, &bits, sizeof(packed));
    return packed;
}

// KeyTime and KeyValueFloat hold one entry per key. The attribute arrays hold one per run of
// neighbouring keys: a flag word, four floats and a count. Five keys, the first three alike and
// the last two alike, give two flag words, eight floats and the counts 3 and 2, which add up to
// the number of keys.
void AddCurve(Element& objects, const FbxAnimCurve& curve)
{
    const std::vector<FbxAnimCurveKey>& keys = curve.GetKeys();
    Element& element = objects.Add("AnimationCurve", {curve.GetUniqueID(), ObjectName{curve.GetName(), "AnimCurve"},
                                                      std::string()});
    element.Add("Default", {keys.empty() ? 0.0 : static_cast<double>(keys.front().Value)});
    element.Add("KeyVer", {int32_t{4008}});
    std::vector<int64_t> times;
    std::vector<float> values;
    times.reserve(keys.size());
    values.reserve(keys.size());
    // Runs of keys with the same attributes share one entry.
    std::vector<int32_t> flags, counts;
    std::vector<float> data;
    for (const FbxAnimCurveKey& key : keys)
    {
        times.push_back(key.Time.Get());
        values.push_back(key.Value);
        const float attributes[4] = {key.Data0, key.Data1, PackPair(key.Weight0, key.Weight1),
                                     PackPair(key.Velocity0, key.Velocity1)};
        // The empty check comes first, since data has no last four floats before the first run.
        // Bits are compared rather than float values because a packed pair may form a NaN, which
        // is unequal to itself: a second value of -0.0001 fills the upper half with 0xFFFF.
        const bool sameAsLast = !flags.empty() && flags.back() == static_cast<int32_t>(key.Flags) &&
                                std::memcmp(&data[data.size() - 4], attributes, sizeof(attributes)) == 0;
        if (sameAsLast)
            ++counts.back();
        else
        {
            flags.push_back(static_cast<int32_t>(key.Flags));
            data.insert(data.end(), attributes, attributes + 4);
            counts.push_back(1);
        }
    }
    element.Add("KeyTime", {std::move(times)});
    element.Add("KeyValueFloat", {std::move(values)});
    element.Add("KeyAttrFlags", {std::move(flags)});
    element.Add("KeyAttrDataFloat", {std::move(data)});
    element.Add("KeyAttrRefCount", {std::move(counts)});
}

Element HeaderExtension(const FbxScene& scene)
{
    Element header{"FBXHeaderExtension", {}, {}};
    header.Add("FBXHeaderVersion", {int32_t{1003}});
    header.Add("FBXVersion", {static_cast<int32_t>(Version)});
    // The clock is read once, so the seconds and the milliseconds below belong to the same moment.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int32_t milliseconds = static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    Element& stamp = header.Add("CreationTimeStamp");
    stamp.Add("Version", {int32_t{1000}});
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets: 100 becomes 2000, and 0
    // becomes month 1.
    stamp.Add("Year", {int32_t{local.tm_year + 1900}});
    stamp.Add("Month", {int32_t{local.tm_mon + 1}});
    stamp.Add("Day", {int32_t{local.tm_mday}});
    stamp.Add("Hour", {int32_t{local.tm_hour}});
    stamp.Add("Minute", {int32_t{local.tm_min}});
    stamp.Add("Second", {int32_t{local.tm_sec}});
    stamp.Add("Millisecond", {milliseconds});
    header.Add("Creator", {std::string("Tessaly FBX writer 1.0")});
    // A scene without document information gets no SceneInfo element at all, rather than one with
    // blank fields.
    if (const FbxDocumentInfo* info = scene.GetSceneInfo())
    {
        Element& sceneInfo =
            header.Add("SceneInfo", {ObjectName{"GlobalInfo", "SceneInfo"}, std::string("UserData")});
        sceneInfo.Add("Type", {std::string("UserData")});
        sceneInfo.Add("Version", {int32_t{100}});
        Element& meta = sceneInfo.Add("MetaData");
        meta.Add("Version", {int32_t{100}});
        meta.Add("Title", {info->mTitle});
        meta.Add("Subject", {info->mSubject});
        meta.Add("Author", {info->mAuthor});
        meta.Add("Keywords", {info->mKeywords});
        meta.Add("Revision", {info->mRevision});
        meta.Add("Comment", {info->mComment});
    }
    return header;
}

Element GlobalSettings(const FbxScene& scene)
{
    const FbxGlobalSettings& settings = scene.GetGlobalSettings();
    const FbxAxisSystem::FileAxes axes = settings.GetAxisSystem().GetFileAxes();
    Element global{"GlobalSettings", {}, {}};
    global.Add("Version", {int32_t{1000}});
    Element& properties = global.Add("Properties70");
    const auto integer = [&properties](const char* name, int value)
    { AddPropertyLine(properties, name, FbxIntDT, std::string(), FbxLongLong{value}); };
    integer("UpAxis", axes.UpAxis);
    integer("UpAxisSign", axes.UpSign);
    integer("FrontAxis", axes.FrontAxis);
    integer("FrontAxisSign", axes.FrontSign);
    integer("CoordAxis", axes.CoordAxis);
    integer("CoordAxisSign", axes.CoordSign);
    // The original axis fields repeat the up axis and sign written above; the settings are not
    // asked for a separate original.
    integer("OriginalUpAxis", axes.UpAxis);
    integer("OriginalUpAxisSign", axes.UpSign);
    AddPropertyLine(properties, "UnitScaleFactor", FbxDoubleDT, std::string(), 1.0);
    AddPropertyLine(properties, "DefaultCamera", FbxStringDT, std::string(), std::string(settings.GetDefaultCamera()));
    AddPropertyLine(properties, "TimeMode", FbxEnumDT, std::string(), FbxLongLong{settings.GetTimeMode()});
    FbxTimeSpan span;
    settings.GetTimelineDefaultTimeSpan(span);
    AddTimeProperty(properties, "TimeSpanStart", span.GetStart().Get());
    AddTimeProperty(properties, "TimeSpanStop", span.GetStop().Get());
    AddPropertyLine(properties, "CustomFrameRate", FbxDoubleDT, std::string(), settings.GetCustomFrameRate());
    return global;
}

// What the definitions say of one kind of object: how many there are, and the templates of
// the classes among them.
struct ObjectKind
{
    const char* Type;
    size_t Count;
    std::vector<std::string> Classes;
};

// The total includes the global settings: 2 attributes and 3 nodes with no animation give 1 + 2 +
// 3 = 6, and three ObjectType entries. Skipping a kind with no objects does not disturb the total.
void AddDefinitions(Element& root, const std::vector<ObjectKind>& kinds)
{
    Element& definitions = root.Add("Definitions");
    definitions.Add("Version", {int32_t{100}});
    size_t total = 0;
    for (const ObjectKind& kind : kinds)
        total += kind.Count;
    definitions.Add("Count", {static_cast<int32_t>(total)});
    for (const ObjectKind& kind : kinds)
    {
        if (kind.Count == 0)
            continue;
        Element& objectType = definitions.Add("ObjectType", {std::string(kind.Type)});
        objectType.Add("Count", {static_cast<int32_t>(kind.Count)});
        for (const std::string& className : kind.Classes)
        {
            // The chained Add returns the inner Properties70 element. It is filled before
            // objectType gets its next template, because that Add may move the earlier ones.
            Element& properties = objectType.Add("PropertyTemplate", {className}).Add("Properties70");
            for (const FbxPropertyData& property : PropertyTemplate(className))
                AddProperty(properties, property);
        }
    }
}

// "FbxCamera", "FbxNull" ... once each, in the order the attributes come.
std::vector<std::string> AttributeClasses(const std::vector<const FbxNodeAttribute*>& attributes)
{
    std::vector<std::string> classes;
    for (const FbxNodeAttribute* attribute : attributes)
    {
        const std::string name = std::string("Fbx") + attribute->GetTypeName();
        if (std::find(classes.begin(), classes.end(), name) == classes.end())
            classes.push_back(name);
    }
    return classes;
}

}

// The member lists are gathered before the definitions are added, since these stand ahead of the
// objects yet must state how many follow. Elements refer to each other by id through the
// connections, so objects can be written type by type without regard to the node tree.
Element BuildDocument(const FbxScene& scene)
{
    const std::vector<const FbxAnimStack*> stacks = MembersOf<FbxAnimStack>(scene);
    Element root;
    // The sections below are filled through references: they must not move.
    root.Children.reserve(16);
    root.Children.push_back(HeaderExtension(scene));
    root.Children.push_back(GlobalSettings(scene));

    Element& documents = root.Add("Documents");
    documents.Add("Count", {int32_t{1}});
    Element& document = documents.Add("Document", {scene.GetUniqueID(), std::string(scene.GetName()),
                                                   std::string("Scene")});
    Element& documentProperties = document.Add("Properties70");
    // The first stack in member order is taken as the active one, here and again in Takes; a scene
    // without stacks gets an empty name. The line goes in before RootNode, as adding that may move
    // the Properties70 element.
    AddPropertyLine(documentProperties, "ActiveAnimStackName", FbxStringDT, std::string(),
                    std::string(stacks.empty() ? "" : stacks.front()->GetName()));
    // Matches FileId, which gives the root node id 0 where it is a parent or an animation target.
    document.Add("RootNode", {int64_t{0}});
    root.Add("References");

    const std::vector<const FbxNodeAttribute*> attributes = MembersOf<FbxNodeAttribute>(scene);
    const std::vector<const FbxNode*> nodes = MembersOf<FbxNode>(scene);
    const std::vector<const FbxAnimLayer*> layers = MembersOf<FbxAnimLayer>(scene);
    const std::vector<const FbxAnimCurveNode*> curveNodes = MembersOf<FbxAnimCurveNode>(scene);
    std::vector<const FbxAnimCurve*> curves = MembersOf<FbxAnimCurve>(scene);
    // Must come before the definitions, so that their count leaves these curves out too. The same
    // IsWritten test guards the connections below, so that none names a curve dropped here.
    std::erase_if(curves, [](const FbxAnimCurve* curve) { return !IsWritten(curve); });

    AddDefinitions(root, {{"GlobalSettings", 1, {}},
                          {"NodeAttribute", attributes.size(), AttributeClasses(attributes)},
                          {"Model", nodes.size(), {"FbxNode"}},
                          {"AnimationStack", stacks.size(), {"FbxAnimStack"}},
                          {"AnimationLayer", layers.size(), {"FbxAnimLayer"}},
                          {"AnimationCurveNode", curveNodes.size(), {"FbxAnimCurveNode"}},
                          {"AnimationCurve", curves.size(), {}}});

    Element& objects = root.Add("Objects");
    Element& connections = root.Add("Connections");
    // OO ties object to object, child id first; OP below adds the name of the parent's property.
    const auto connect = [&connections](int64_t child, int64_t parent)
    { connections.Add("C", {std::string("OO"), child, parent}); };
    const auto connectToProperty = [&connections](int64_t child, int64_t parent, const std::string& property)
    { connections.Add("C", {std::string("OP"), child, parent, property}); };

    for (const FbxNodeAttribute* attribute : attributes)
    {
        Element& element = objects.Add("NodeAttribute", {attribute->GetUniqueID(),
                                                         ObjectName{attribute->GetName(), "NodeAttribute"},
                                                         std::string(attribute->GetTypeName())});
        AddProperties(element, *attribute);
        element.Add("TypeFlags", {std::string(attribute->GetTypeName())});
    }
    for (const FbxNode* node : nodes)
    {
        const FbxNodeAttribute* attribute = node->GetNodeAttribute();
        Element& element = objects.Add("Model", {node->GetUniqueID(), ObjectName{node->GetName(), "Model"},
                                                 std::string(attribute != nullptr ? attribute->GetTypeName() : "Null")});
        element.Add("Version", {int32_t{232}});
        AddProperties(element, *node);
        element.Add("Culling", {std::string("CullingOff")});
        // A node without a parent gets no connection. Children of the root are tied to 0 instead
        // of the root's own id.
        if (node->GetParent() != nullptr)
            connect(node->GetUniqueID(), FileId(scene, node->GetParent()));
        if (attribute != nullptr)
            connect(attribute->GetUniqueID(), node->GetUniqueID());
    }
    for (const FbxAnimStack* stack : stacks)
    {
        // The limits come from the keys, not from the timeline in the settings, and serve for both
        // the local and the reference span.
        const TimeSpan span = SpanOf(*stack);
        Element& properties = objects.Add("AnimationStack", {stack->GetUniqueID(), ObjectName{stack->GetName(), "AnimStack"},
                                                             std::string()}).Add("Properties70");
        AddTimeProperty(properties, "LocalStart", span.Start);
        AddTimeProperty(properties, "LocalStop", span.Stop);
        AddTimeProperty(properties, "ReferenceStart", span.Start);
        AddTimeProperty(properties, "ReferenceStop", span.Stop);
        for (const FbxAnimLayer* layer : stack->GetLayers())
            connect(layer->GetUniqueID(), stack->GetUniqueID());
    }
    // Readers expect a body even of a layer without settings.
    for (const FbxAnimLayer* layer : layers)
        objects.Add("AnimationLayer", {layer->GetUniqueID(), ObjectName{layer->GetName(), "AnimLayer"}, std::string()})
            .Add("Properties70");
    for (const FbxAnimCurveNode* node : curveNodes)
    {
        Element& properties = objects.Add("AnimationCurveNode", {node->GetUniqueID(),
                                                                 ObjectName{node->GetName(), "AnimCurveNode"},
                                                                 std::string()}).Add("Properties70");
        // A curve node has two parents: its layer, as an object, and the property it drives, by
        // name. The properties reference stays valid meanwhile, since these calls add to the other
        // section.
        connect(node->GetUniqueID(), node->GetLayer()->GetUniqueID());
        connectToProperty(node->GetUniqueID(), FileId(scene, node->GetTarget()), node->GetTargetProperty());
        for (const FbxAnimCurveNode::Channel& channel : node->GetChannels())
        {
            // A channel is written as a property with the prefix d|, so X becomes "d|X", and its
            // curve must connect to that same name. The value is written even if the curve is left
            // out.
            AddPropertyLine(properties, "d|" + channel.Name, FbxNumberDT, "A", channel.Value);
            if (IsWritten(channel.Curve))
                connectToProperty(channel.Curve->GetUniqueID(), node->GetUniqueID(), "d|" + channel.Name);
        }
    }
    for (const FbxAnimCurve* curve : curves)
        AddCurve(objects, *curve);

    Element& takes = root.Add("Takes");
    takes.Add("Current", {std::string(stacks.empty() ? "" : stacks.front()->GetName())});
    for (const FbxAnimStack* stack : stacks)
    {
        // Derived the same way as for the stack's own element, so both places state the same span.
        const TimeSpan span = SpanOf(*stack);
        Element& take = takes.Add("Take", {std::string(stack->GetName())});
        take.Add("FileName", {std::string(stack->GetName()) + ".tak"});
        take.Add("LocalTime", {span.Start, span.Stop});
        take.Add("ReferenceTime", {span.Start, span.Stop});
    }
    return root;
}

}
