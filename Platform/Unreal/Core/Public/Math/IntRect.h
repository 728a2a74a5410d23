// FIntRect: a rectangle of whole pixels, Min inclusive, Max exclusive.
#pragma once

#include "Math/IntPoint.h"

struct FIntRect
{
	constexpr FIntRect() = default;
	constexpr FIntRect(int32 X0, int32 Y0, int32 X1, int32 Y1) : Min(X0, Y0), Max(X1, Y1) {}
	constexpr FIntRect(FIntPoint InMin, FIntPoint InMax) : Min(InMin), Max(InMax) {}

	int32 Width() const { return Max.X - Min.X; }
	int32 Height() const { return Max.Y - Min.Y; }
	FIntPoint Size() const { return FIntPoint(Width(), Height()); }
	int32 Area() const { return Width() * Height(); }
	bool operator==(const FIntRect& Other) const { return Min == Other.Min && Max == Other.Max; }
	bool operator!=(const FIntRect& Other) const { return !(*this == Other); }

	FIntPoint Min;
	FIntPoint Max;
};
