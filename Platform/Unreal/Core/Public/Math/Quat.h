// FQuat: a double-precision rotation quaternion (X, Y, Z, W).
#pragma once

#include "Math/Matrix.h"
#include "Math/Rotator.h"

struct CORE_API FQuat
{
	double X = 0.0;
	double Y = 0.0;
	double Z = 0.0;
	double W = 1.0;

	static const FQuat Identity;

	constexpr FQuat() = default;
	constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	explicit FQuat(EForceInit) : W(0.0) {}
	explicit FQuat(const FRotator& Rotator) : FQuat(Rotator.Quaternion()) {}
	FQuat(const FVector& Axis, double AngleRadians);
	// The rotation of a matrix whose first three rows are unit axes.
	explicit FQuat(const FMatrix& M);
	// Within 0.01 of unit length, squared.
	bool IsNormalized() const { return FMath::Abs(1.0 - (X * X + Y * Y + Z * Z + W * W)) < 0.01; }

	static FQuat MakeFromEuler(const FVector& Euler) { return FRotator::MakeFromEuler(Euler).Quaternion(); }
	// (roll, pitch, yaw) in degrees.
	FVector Euler() const { return Rotator().Euler(); }
	FRotator Rotator() const;

	FQuat operator*(const FQuat& Q) const;
	FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
	bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	bool operator!=(const FQuat& Q) const { return !(*this == Q); }
	bool Equals(const FQuat& Q, double Tolerance = UE_KINDA_SMALL_NUMBER) const;

	FVector RotateVector(const FVector& V) const;
	FVector UnrotateVector(const FVector& V) const { return Inverse().RotateVector(V); }
	FQuat Inverse() const { return {-X, -Y, -Z, W}; }
	double Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
	void Normalize(double Tolerance = UE_SMALL_NUMBER);
	FQuat GetNormalized(double Tolerance = UE_SMALL_NUMBER) const { FQuat Result(*this); Result.Normalize(Tolerance); return Result; }
	bool IsIdentity(double Tolerance = UE_SMALL_NUMBER) const { return Equals(Identity, Tolerance); }
	FString ToString() const { return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), X, Y, Z, W); }
};
