#pragma once

#include <deque>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "FbxTypes.h"

class FbxObject;
class FbxAnimLayer;
class FbxAnimCurve;
class FbxAnimCurveNode;

// One property of an object, kept by the object.
struct FbxPropertyData
{
    using Value = std::variant<FbxDouble3, double, FbxLongLong, std::string>;

    std::string Name;
    const FbxDataType* Type = nullptr;
    std::string Label;
    uint32_t Flags = FbxPropertyFlags::eNone;
    Value Data;
    std::vector<FbxAnimCurveNode*> CurveNodes; // one per layer it is animated in
};

// A handle to a property of an object; invalid when it names none.
class FbxProperty
{
public:
    FbxProperty() = default;
    FbxProperty(FbxObject* owner, FbxPropertyData* data) : Owner(owner), Data(data) {}

    // With checkForDuplicates, an existing property of that name is handed back; a name
    // already taken without it gives an invalid property.
    static FbxProperty Create(FbxObject* owner, const FbxDataType& type, const char* name, const char* label = "",
                              bool checkForDuplicates = true);

    bool IsValid() const { return Owner != nullptr && Data != nullptr; }
    const char* GetName() const { return IsValid() ? Data->Name.c_str() : ""; }
    FbxObject* GetOwner() const { return Owner; }
    const FbxPropertyData* GetData() const { return Data; }

    bool ModifyFlag(FbxPropertyFlags::EFlags flag, bool value);
    bool GetFlag(FbxPropertyFlags::EFlags flag) const { return IsValid() && (Data->Flags & flag) != 0; }

    template <typename T>
    bool Set(const T& value);
    template <typename T>
    T Get() const;

    // The curve of a channel ("X", "Y", "Z" of a vector; null: the first) in a layer.
    // Only animatable properties have curves; create makes the missing curve node and curve.
    FbxAnimCurve* GetCurve(FbxAnimLayer* layer, bool create = false) { return GetCurve(layer, nullptr, create); }
    FbxAnimCurve* GetCurve(FbxAnimLayer* layer, const char* channel, bool create = false);

private:
    FbxAnimCurveNode* GetCurveNode(FbxAnimLayer* layer, bool create);

    FbxObject* Owner = nullptr;
    FbxPropertyData* Data = nullptr;
};

template <typename T>
bool FbxProperty::Set(const T& value)
{
    if (!IsValid())
        return false;
    if constexpr (std::is_same_v<T, FbxDouble3>)
        Data->Data = value;
    else if constexpr (std::is_floating_point_v<T>)
        Data->Data = static_cast<double>(value);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        Data->Data = static_cast<FbxLongLong>(value);
    else
        Data->Data = std::string(value);
    return true;
}

template <typename T>
T FbxProperty::Get() const
{
    if (!IsValid())
        return T{};
    const FbxPropertyData::Value& value = Data->Data;
    if constexpr (std::is_same_v<T, FbxDouble3>)
        return std::holds_alternative<FbxDouble3>(value) ? std::get<FbxDouble3>(value) : T{};
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
    {
        if (const double* number = std::get_if<double>(&value))
            return static_cast<T>(*number);
        if (const FbxLongLong* integer = std::get_if<FbxLongLong>(&value))
            return static_cast<T>(*integer);
        return T{};
    }
    else
        return std::holds_alternative<std::string>(value) ? T(std::get<std::string>(value)) : T{};
}

// A property of a known type, declared by the class that has it.
template <typename T>
class FbxPropertyT : public FbxProperty
{
public:
    FbxPropertyT() = default;
    explicit FbxPropertyT(const FbxProperty& property) : FbxProperty(property) {}

    bool Set(const T& value) { return FbxProperty::Set(value); }
    T Get() const { return FbxProperty::Get<T>(); }
};
