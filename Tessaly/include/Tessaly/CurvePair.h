#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/Maths.h"
#include "Tessaly/String.h"
#include "Tessaly/Vector2.h"

namespace Tessaly
{

// A lens parameter that is either a constant or read from an engine curve asset.
template <typename T>
struct CurvePair
{
    String Path;
    T DefaultValue{};
    uint8_t PairType = 0; // 0 the constant is in use, 1 the curve at Path
};

using CurveFloatPair = CurvePair<float>;
using CurveVector2Pair = CurvePair<Vector2>;
using CurveVector3Pair = CurvePair<Vector>;
using CurveQuatPair = CurvePair<Quaternion>;

static_assert(sizeof(CurveFloatPair) == 24);
static_assert(offsetof(CurveFloatPair, DefaultValue) == 16 && offsetof(CurveFloatPair, PairType) == 20);
static_assert(sizeof(CurveVector2Pair) == 32);
static_assert(offsetof(CurveVector2Pair, DefaultValue) == 16 && offsetof(CurveVector2Pair, PairType) == 24);
static_assert(sizeof(CurveVector3Pair) == 32);
static_assert(offsetof(CurveVector3Pair, DefaultValue) == 16 && offsetof(CurveVector3Pair, PairType) == 28);
static_assert(sizeof(CurveQuatPair) == 40);
static_assert(offsetof(CurveQuatPair, DefaultValue) == 16 && offsetof(CurveQuatPair, PairType) == 32);

}
