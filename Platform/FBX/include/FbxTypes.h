#pragma once

#include <cstdint>
#include <string>

// Value types of the FBX writer's properties and keys.

using FbxDouble = double;
using FbxFloat = float;
using FbxInt = int;
using FbxBool = bool;
using FbxString = std::string;
using FbxLongLong = int64_t;

struct FbxDouble3
{
    double mData[3] = {0.0, 0.0, 0.0};

    FbxDouble3() = default;
    FbxDouble3(double x, double y, double z) : mData{x, y, z} {}
    double& operator[](int index) { return mData[index]; }
    double operator[](int index) const { return mData[index]; }
};

// A moment in FBX ticks: 46186158000 a second.
class FbxTime
{
public:
    static constexpr FbxLongLong TicksPerSecond = 46186158000LL;

    FbxTime() = default;
    explicit FbxTime(FbxLongLong ticks) : Ticks(ticks) {}
    void SetSecondDouble(double seconds);
    double GetSecondDouble() const { return static_cast<double>(Ticks) / TicksPerSecond; }
    FbxLongLong Get() const { return Ticks; }
    bool operator==(const FbxTime& other) const = default;

private:
    FbxLongLong Ticks = 0;
};

// What a property holds and how the file names its type.
struct FbxDataType
{
    enum class Storage
    {
        Double3,
        Number,
        Integer,
        Text,
    };

    Storage Kind;
    const char* TypeName; // second text of a property line
    const char* TypeLabel; // third text of a property line
    const char* CurveNodeName; // name of the curve node that animates it; null: the property's name
};

extern const FbxDataType FbxLocalTranslationDT;
extern const FbxDataType FbxLocalRotationDT;
extern const FbxDataType FbxLocalScalingDT;
extern const FbxDataType FbxNumberDT; // animatable double
extern const FbxDataType FbxDoubleDT;
extern const FbxDataType FbxFloatDT;
extern const FbxDataType FbxIntDT;
extern const FbxDataType FbxBoolDT;
extern const FbxDataType FbxEnumDT;
extern const FbxDataType FbxStringDT;

namespace FbxPropertyFlags
{
enum EFlags : uint32_t
{
    eNone = 0,
    eAnimatable = 1u << 0,
    eUserDefined = 1u << 1,
};
}
