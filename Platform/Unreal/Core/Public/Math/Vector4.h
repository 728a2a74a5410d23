// FVector4f: four 32-bit floats, as vertex data holds them.
#pragma once

#include "CoreTypes.h"

struct FVector4f
{
	constexpr FVector4f() = default;
	constexpr FVector4f(float InX, float InY, float InZ, float InW) : X(InX), Y(InY), Z(InZ), W(InW) {}

	float X = 0.0f;
	float Y = 0.0f;
	float Z = 0.0f;
	float W = 0.0f;
};
