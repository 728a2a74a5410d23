// FIntPoint: a 2-D integer point or size.
#pragma once

#include "CoreTypes.h"

struct FIntPoint
{
	constexpr FIntPoint() = default;
	constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}

	bool operator==(const FIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
	bool operator!=(const FIntPoint& Other) const { return !(*this == Other); }

	int32 X = 0;
	int32 Y = 0;
};
