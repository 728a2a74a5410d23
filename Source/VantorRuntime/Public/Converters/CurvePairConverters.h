// Constant-or-curve values and the axis order between core and engine. The core orders axes
// (right, up, forward), the engine (forward, right, up). A record from the core carries curve
// paths only; a record for the core takes its paths from the loaded curves.
#pragma once

#include "Converters/CoreTextConverters.h"
#include "CoreMinimal.h"
#include "Records/VantorLensStructs.h"

#include "Tessaly/CurvePair.h"
#include "Tessaly/Maths.h"
#include "Tessaly/Vector2.h"

// Turns vectors, quaternions, rotators and constant-or-curve pairs from one side's layout to the
// other's by reordering components, with no sign change and no scaling. The pair converters build
// on these: each takes over the chosen type and the constant, and passes vector or rotation
// constants through the axis converters. Curves are not loaded here: a caller must turn CurvePath
// into CurveValue before converting back, as the way to the core reads CurveValue alone. The two
// directions must stay exact inverses: core (1, 2, 3) becomes engine (3, 1, 2) and returns as (1,
// 2, 3).
inline FVector CoreVectorToFVector(const Tessaly::Vector& Vector)
{
	return FVector(Vector.z, Vector.x, Vector.y);
}

inline Tessaly::Vector FVectorToCoreVector(const FVector& Vector)
{
	return {static_cast<float>(Vector.Y), static_cast<float>(Vector.Z), static_cast<float>(Vector.X)};
}

inline FQuat CoreQuaternionToFQuat(const Tessaly::Quaternion& Quaternion)
{
	// The axis swap is a cyclic shift, which keeps handedness, so x, y and z move as a vector's do
	// and w stays as it is.
	return FQuat(Quaternion.z, Quaternion.x, Quaternion.y, Quaternion.w);
}

inline Tessaly::Quaternion FQuatToCoreQuaternion(const FQuat& Quat)
{
	// The scalar goes first here, while FQuat takes it last.
	return Tessaly::Quaternion(static_cast<float>(Quat.W), static_cast<float>(Quat.Y), static_cast<float>(Quat.Z),
		static_cast<float>(Quat.X));
}

// Core rotators hold (yaw, pitch, roll).
inline FRotator CoreRotatorToFRotator(const Tessaly::Rotator& Rotator)
{
	// FRotator takes pitch before yaw, the reverse of the core's order.
	return FRotator(Rotator.Pitch, Rotator.Yaw, Rotator.Roll);
}

inline Tessaly::Rotator FRotatorToCoreRotator(const FRotator& Rotator)
{
	return {static_cast<float>(Rotator.Yaw), static_cast<float>(Rotator.Pitch), static_cast<float>(Rotator.Roll)};
}

inline ECurvePairType CorePairTypeToECurvePairType(uint8 PairType)
{
	// The number is taken over unchecked, so both sides must number the types alike.
	return static_cast<ECurvePairType>(PairType);
}

inline FCurveFloatPair CoreCurveFloatPairToFCurveFloatPair(const Tessaly::CurveFloatPair& Pair)
{
	FCurveFloatPair Result;
	Result.ChosenType = CorePairTypeToECurvePairType(Pair.PairType);
	Result.DefaultValue = Pair.DefaultValue;
	Result.CurvePath = CoreStringToFString(Pair.Path);
	return Result;
}

inline Tessaly::CurveFloatPair FCurveFloatPairToCoreCurveFloatPair(const FCurveFloatPair& Pair)
{
	Tessaly::CurveFloatPair Result;
	// A pair whose curve is not loaded gives an empty path, even when its CurvePath is set.
	Result.Path = ObjectPathToCoreString(Pair.CurveValue);
	Result.DefaultValue = Pair.DefaultValue;
	Result.PairType = static_cast<uint8>(Pair.ChosenType);
	return Result;
}

inline FCurveVector2Pair CoreCurveVector2PairToFCurveVector2Pair(const Tessaly::CurveVector2Pair& Pair)
{
	FCurveVector2Pair Result;
	Result.ChosenType = CorePairTypeToECurvePairType(Pair.PairType);
	Result.DefaultValue = FVector2D(Pair.DefaultValue.x, Pair.DefaultValue.y);
	Result.CurvePath = CoreStringToFString(Pair.Path);
	return Result;
}

inline Tessaly::CurveVector2Pair FCurveVector2PairToCoreCurveVector2Pair(const FCurveVector2Pair& Pair)
{
	Tessaly::CurveVector2Pair Result;
	Result.Path = ObjectPathToCoreString(Pair.CurveValue);
	Result.DefaultValue = {static_cast<float>(Pair.DefaultValue.X), static_cast<float>(Pair.DefaultValue.Y)};
	Result.PairType = static_cast<uint8>(Pair.ChosenType);
	return Result;
}

// The nodal position offset: the constant follows the axis rule.
inline FCurveVector3Pair CoreCurveVector3PairToFCurveVector3Pair(const Tessaly::CurveVector3Pair& Pair)
{
	FCurveVector3Pair Result;
	Result.ChosenType = CorePairTypeToECurvePairType(Pair.PairType);
	Result.DefaultValue = CoreVectorToFVector(Pair.DefaultValue);
	Result.CurvePath = CoreStringToFString(Pair.Path);
	return Result;
}

inline Tessaly::CurveVector3Pair FCurveVector3PairToCoreCurveVector3Pair(const FCurveVector3Pair& Pair)
{
	Tessaly::CurveVector3Pair Result;
	Result.Path = ObjectPathToCoreString(Pair.CurveValue);
	Result.DefaultValue = FVectorToCoreVector(Pair.DefaultValue);
	Result.PairType = static_cast<uint8>(Pair.ChosenType);
	return Result;
}

// The nodal rotation offset: a quaternion in the core, Euler angles (roll, pitch, yaw in degrees) in the engine.
inline FCurveVector3Pair CoreCurveQuatPairToFCurveVector3Pair(const Tessaly::CurveQuatPair& Pair)
{
	FCurveVector3Pair Result;
	Result.ChosenType = CorePairTypeToECurvePairType(Pair.PairType);
	// A quarter turn about the core's up axis, (x 0, y 0.707, z 0, w 0.707), becomes FQuat (0, 0,
	// 0.707, 0.707) and so Euler (0, 0, 90).
	Result.DefaultValue = CoreQuaternionToFQuat(Pair.DefaultValue).Euler();
	Result.CurvePath = CoreStringToFString(Pair.Path);
	return Result;
}

inline Tessaly::CurveQuatPair FCurveVector3PairToCoreCurveQuatPair(const FCurveVector3Pair& Pair)
{
	Tessaly::CurveQuatPair Result;
	Result.Path = ObjectPathToCoreString(Pair.CurveValue);
	// The rotation survives the round trip, the angles need not: a yaw of 270 comes back as -90.
	Result.DefaultValue = FQuatToCoreQuaternion(FRotator::MakeFromEuler(Pair.DefaultValue).Quaternion());
	Result.PairType = static_cast<uint8>(Pair.ChosenType);
	return Result;
}
