/*
 * Reads and writes curve pairs of four value types as small JSON objects. One table template
 * describes the three members, and each pair of functions picks its instance by value type, so
 * reading and writing share the same keys. The table does the work; the functions only fix the
 * type and, for reading, the log site.
 */
#include "persistence/CurvePairJson.h"

#include "persistence/CustomMembersJson.h"
#include "persistence/RecordMembersJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

// One table per value type, differing only in the type of "DefaultValue". "PairType" goes through
// SignedByte with its default reading, so it is written as an integer and a JSON true is read as
// 1.
template <typename Value>
constexpr RecordMember<CurvePair<Value>> PairMembers[] = {
    {"DefaultValue", &CurvePair<Value>::DefaultValue},
    {"PairType", SignedByte<&CurvePair<Value>::PairType>()},
    {"Path", &CurvePair<Value>::Path},
};

}

// Each reader logs under its own name.
void GetCurveFloatPairFromJSON(CurveFloatPair& pair, const char* key, const Json& object)
{
    ReadMemberObject(object, key, pair, PairMembers<float>, TESSALY_READ_SITE);
}

void GetCurveVector2PairFromJSON(CurveVector2Pair& pair, const char* key, const Json& object)
{
    ReadMemberObject(object, key, pair, PairMembers<Vector2>, TESSALY_READ_SITE);
}

void GetCurveVector3PairFromJSON(CurveVector3Pair& pair, const char* key, const Json& object)
{
    ReadMemberObject(object, key, pair, PairMembers<Vector>, TESSALY_READ_SITE);
}

void GetCurveQuatPairFromJSON(CurveQuatPair& pair, const char* key, const Json& object)
{
    ReadMemberObject(object, key, pair, PairMembers<Quaternion>, TESSALY_READ_SITE);
}

void CurveFloatPairToJSON(Json& object, const char* key, const CurveFloatPair& pair)
{
    WriteMemberObject(object, key, pair, PairMembers<float>);
}

void CurveVector2PairToJSON(Json& object, const char* key, const CurveVector2Pair& pair)
{
    WriteMemberObject(object, key, pair, PairMembers<Vector2>);
}

void CurveVector3PairToJSON(Json& object, const char* key, const CurveVector3Pair& pair)
{
    WriteMemberObject(object, key, pair, PairMembers<Vector>);
}

void CurveQuatPairToJSON(Json& object, const char* key, const CurveQuatPair& pair)
{
    WriteMemberObject(object, key, pair, PairMembers<Quaternion>);
}

}
