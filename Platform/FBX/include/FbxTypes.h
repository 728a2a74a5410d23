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

    // The frame rates a file can declare by number; any other rate is eCustom with its own value.
    enum EMode
    {
        eDefaultMode = 0,
        eFrames120 = 1,
        eFrames100 = 2,
        eFrames60 = 3,
        eFrames50 = 4,
        eFrames48 = 5,
        eFrames30 = 6,
        eFrames30Drop = 7,
        eNTSCDropFrame = 8,
        eNTSCFullFrame = 9,
        ePAL = 10,
        eFrames24 = 11,
        eFrames1000 = 12,
        eFilmFullFrame = 13,
        eCustom = 14,
        eFrames96 = 15,
        eFrames72 = 16,
        eFrames59dot94 = 17,
    };

    FbxTime() = default;
    explicit FbxTime(FbxLongLong ticks) : Ticks(ticks) {}
    void SetSecondDouble(double seconds);
    double GetSecondDouble() const { return static_cast<double>(Ticks) / TicksPerSecond; }
    FbxLongLong Get() const { return Ticks; }
    bool operator==(const FbxTime& other) const = default;

private:
    FbxLongLong Ticks = 0;
};

class FbxTimeSpan
{
public:
    FbxTimeSpan() = default;
    FbxTimeSpan(FbxTime start, FbxTime stop) : Start(start), Stop(stop) {}
    FbxTime GetStart() const { return Start; }
    FbxTime GetStop() const { return Stop; }

private:
    FbxTime Start;
    FbxTime Stop;
};

// What a property holds and how the file names its type. The storage also fixes the width
// its value is written in, whatever number the property was set with.
struct FbxDataType
{
    enum class Storage
    {
        Double3,  // three 64-bit floats
        Double,   // 64-bit float
        Float,    // 32-bit float
        Integer,  // 32-bit integer; also enums and bools, as the SDK writes them
        LongLong, // 64-bit integer
        Text,
        None,     // a property without a value of its own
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
extern const FbxDataType FbxTimeDT;
extern const FbxDataType FbxULongLongDT;
extern const FbxDataType FbxVectorDT; // animatable three doubles
extern const FbxDataType FbxVector3DDT;
extern const FbxDataType FbxColorDT; // animatable colour
extern const FbxDataType FbxColorRGBDT;
extern const FbxDataType FbxRollDT;
extern const FbxDataType FbxFieldOfViewDT;
extern const FbxDataType FbxFieldOfViewXDT;
extern const FbxDataType FbxFieldOfViewYDT;
extern const FbxDataType FbxVisibilityDT;
extern const FbxDataType FbxVisibilityInheritanceDT;
extern const FbxDataType FbxReferenceDT; // a link to another object
extern const FbxDataType FbxCompoundDT;

namespace FbxPropertyFlags
{
enum EFlags : uint32_t
{
    eNone = 0,
    eAnimatable = 1u << 0,
    eUserDefined = 1u << 1,
};
}
