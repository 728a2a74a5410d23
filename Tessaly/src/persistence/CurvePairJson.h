#pragma once

#include <nlohmann/json.hpp>

#include "Tessaly/CurvePair.h"

// A curve pair as the member of a lens object: {"DefaultValue", "PairType", "Path"}.
namespace Tessaly
{

// An absent key leaves the pair as it was, silently. A vector or quaternion pair's constant is
// always replaced: by what its reader gives, the start value when "DefaultValue" is absent.
void GetCurveFloatPairFromJSON(CurveFloatPair& pair, const char* key, const nlohmann::json& object);
void GetCurveVector2PairFromJSON(CurveVector2Pair& pair, const char* key, const nlohmann::json& object);
void GetCurveVector3PairFromJSON(CurveVector3Pair& pair, const char* key, const nlohmann::json& object);
void GetCurveQuatPairFromJSON(CurveQuatPair& pair, const char* key, const nlohmann::json& object);

// Each replaces the member, whatever it held, with the pair's object.
void CurveFloatPairToJSON(nlohmann::json& object, const char* key, const CurveFloatPair& pair);
void CurveVector2PairToJSON(nlohmann::json& object, const char* key, const CurveVector2Pair& pair);
void CurveVector3PairToJSON(nlohmann::json& object, const char* key, const CurveVector3Pair& pair);
void CurveQuatPairToJSON(nlohmann::json& object, const char* key, const CurveQuatPair& pair);

}
