// FVector2D: a double-precision 2-D vector.
#pragma once

#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"

struct CORE_API FVector2D
{
	double X = 0.0;
	double Y = 0.0;

	static const FVector2D ZeroVector;
	static const FVector2D UnitVector;

	constexpr FVector2D() = default;
	constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}
	explicit FVector2D(EForceInit) {}

	FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
	FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
	FVector2D operator*(double Scale) const { return {X * Scale, Y * Scale}; }
	FVector2D operator/(double Scale) const { return {X / Scale, Y / Scale}; }
	// Component by component.
	FVector2D operator*(const FVector2D& V) const { return {X * V.X, Y * V.Y}; }
	FVector2D operator/(const FVector2D& V) const { return {X / V.X, Y / V.Y}; }
	bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
	bool operator!=(const FVector2D& V) const { return !(*this == V); }
	double Size() const { return FMath::Sqrt(X * X + Y * Y); }
	bool IsZero() const { return X == 0.0 && Y == 0.0; }
	FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), X, Y); }
};

// FVector2f: the single-precision 2-D vector that Slate sizes use.
struct FVector2f
{
	float X = 0.0f;
	float Y = 0.0f;

	constexpr FVector2f() = default;
	constexpr FVector2f(float InX, float InY) : X(InX), Y(InY) {}
	bool operator==(const FVector2f& V) const { return X == V.X && Y == V.Y; }
	bool operator!=(const FVector2f& V) const { return !(*this == V); }
};
