#include "persistence/CurvePairJson.h"

#include <utility>

#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

constexpr char DefaultValueKey[] = "DefaultValue";
constexpr char PairTypeKey[] = "PairType";
constexpr char PathKey[] = "Path";

// Logged under the site of the pair's own reader.
template <typename Value>
void ReadTypeAndPath(CurvePair<Value>& pair, const Json& value, const ReadSite& site)
{
    GuardedRead(value, PairTypeKey, pair.PairType, site);
    GuardedRead(value, PathKey, pair.Path, site);
}

template <typename Value, typename WriteDefault>
void WritePair(Json& object, const char* key, const CurvePair<Value>& pair, WriteDefault writeDefault)
{
    Json result = Json::object();
    writeDefault(result, pair.DefaultValue);
    result[PairTypeKey] = static_cast<int32_t>(pair.PairType);
    result[PathKey] = StringToJSON(pair.Path);
    SetMember(object, key, std::move(result));
}

}

void GetCurveFloatPairFromJSON(CurveFloatPair& pair, const char* key, const Json& object)
{
    if (const Json* value = FindMember(object, key))
    {
        TESSALY_READ(*value, DefaultValueKey, pair.DefaultValue);
        ReadTypeAndPath(pair, *value, TESSALY_READ_SITE);
    }
}

void GetCurveVector2PairFromJSON(CurveVector2Pair& pair, const char* key, const Json& object)
{
    if (const Json* value = FindMember(object, key))
    {
        pair.DefaultValue = LoadVec2(*value, DefaultValueKey);
        ReadTypeAndPath(pair, *value, TESSALY_READ_SITE);
    }
}

void GetCurveVector3PairFromJSON(CurveVector3Pair& pair, const char* key, const Json& object)
{
    if (const Json* value = FindMember(object, key))
    {
        pair.DefaultValue = LoadVec3(*value, DefaultValueKey);
        ReadTypeAndPath(pair, *value, TESSALY_READ_SITE);
    }
}

void GetCurveQuatPairFromJSON(CurveQuatPair& pair, const char* key, const Json& object)
{
    if (const Json* value = FindMember(object, key))
    {
        pair.DefaultValue = LoadQuat(*value, DefaultValueKey);
        ReadTypeAndPath(pair, *value, TESSALY_READ_SITE);
    }
}

void CurveFloatPairToJSON(Json& object, const char* key, const CurveFloatPair& pair)
{
    WritePair(object, key, pair, [](Json& result, float value) { result[DefaultValueKey] = FloatToJSON(value); });
}

void CurveVector2PairToJSON(Json& object, const char* key, const CurveVector2Pair& pair)
{
    WritePair(object, key, pair,
              [](Json& result, const Vector2& value) { Vec2ToJSON(result, DefaultValueKey, value); });
}

void CurveVector3PairToJSON(Json& object, const char* key, const CurveVector3Pair& pair)
{
    WritePair(object, key, pair, [](Json& result, const Vector& value) { Vec3ToJSON(result, DefaultValueKey, value); });
}

void CurveQuatPairToJSON(Json& object, const char* key, const CurveQuatPair& pair)
{
    WritePair(object, key, pair,
              [](Json& result, const Quaternion& value) { QuatToJSON(result, DefaultValueKey, value); });
}

}
