#include "Math/Color.h"
#include "Math/Transform.h"
#include "Math/Vector2D.h"

const FVector FVector::ZeroVector(0.0, 0.0, 0.0);
const FVector FVector::OneVector(1.0, 1.0, 1.0);
const FVector FVector::UpVector(0.0, 0.0, 1.0);
const FVector FVector::ForwardVector(1.0, 0.0, 0.0);
const FVector FVector::RightVector(0.0, 1.0, 0.0);
const FVector2D FVector2D::ZeroVector(0.0, 0.0);
const FVector2D FVector2D::UnitVector(1.0, 1.0);
const FRotator FRotator::ZeroRotator(0.0, 0.0, 0.0);
const FQuat FQuat::Identity(0.0, 0.0, 0.0, 1.0);
const FTransform FTransform::Identity;
const FLinearColor FLinearColor::White(1.0f, 1.0f, 1.0f);
const FLinearColor FLinearColor::Black(0.0f, 0.0f, 0.0f);
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f);
const FLinearColor FLinearColor::Transparent(0.0f, 0.0f, 0.0f, 0.0f);
const FLinearColor FLinearColor::Red(1.0f, 0.0f, 0.0f);
const FLinearColor FLinearColor::Green(0.0f, 1.0f, 0.0f);
const FLinearColor FLinearColor::Blue(0.0f, 0.0f, 1.0f);
const FLinearColor FLinearColor::Yellow(1.0f, 1.0f, 0.0f);
const FColor FColor::White(255, 255, 255);
const FColor FColor::Black(0, 0, 0);

FRotator::FRotator(const FQuat& Quat) : FRotator(Quat.Rotator()) {}

FQuat FRotator::Quaternion() const
{
	const double HalfDegreesToRadians = UE_PI / 360.0;
	double SP, SY, SR, CP, CY, CR;
	FMath::SinCos(&SP, &CP, Pitch * HalfDegreesToRadians);
	FMath::SinCos(&SY, &CY, Yaw * HalfDegreesToRadians);
	FMath::SinCos(&SR, &CR, Roll * HalfDegreesToRadians);
	return FQuat(CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY, CR * CP * CY + SR * SP * SY);
}

FVector FRotator::RotateVector(const FVector& V) const
{
	return Quaternion().RotateVector(V);
}

FVector FRotator::Vector() const
{
	return RotateVector(FVector::ForwardVector);
}

bool FRotator::Equals(const FRotator& R, double Tolerance) const
{
	return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance
		&& FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
}

double FRotator::ClampAxis(double Angle)
{
	Angle = FMath::Fmod(Angle, 360.0);
	return Angle < 0.0 ? Angle + 360.0 : Angle;
}

double FRotator::NormalizeAxis(double Angle)
{
	Angle = ClampAxis(Angle);
	return Angle > 180.0 ? Angle - 360.0 : Angle;
}

FQuat::FQuat(const FVector& Axis, double AngleRadians)
{
	const double S = FMath::Sin(AngleRadians * 0.5);
	X = Axis.X * S;
	Y = Axis.Y * S;
	Z = Axis.Z * S;
	W = FMath::Cos(AngleRadians * 0.5);
}

FRotator FQuat::Rotator() const
{
	const double SingularityTest = Z * X - W * Y;
	const double YawY = 2.0 * (W * Z + X * Y);
	const double YawX = 1.0 - 2.0 * (Y * Y + Z * Z);
	const double Threshold = 0.4999995;
	const double RadiansToDegrees = 180.0 / UE_PI;
	FRotator Result;
	if (SingularityTest < -Threshold)
	{
		Result.Pitch = -90.0;
		Result.Yaw = FMath::Atan2(YawY, YawX) * RadiansToDegrees;
		Result.Roll = FRotator::NormalizeAxis(-Result.Yaw - 2.0 * FMath::Atan2(X, W) * RadiansToDegrees);
	}
	else if (SingularityTest > Threshold)
	{
		Result.Pitch = 90.0;
		Result.Yaw = FMath::Atan2(YawY, YawX) * RadiansToDegrees;
		Result.Roll = FRotator::NormalizeAxis(Result.Yaw - 2.0 * FMath::Atan2(X, W) * RadiansToDegrees);
	}
	else
	{
		Result.Pitch = FMath::Asin(2.0 * SingularityTest) * RadiansToDegrees;
		Result.Yaw = FMath::Atan2(YawY, YawX) * RadiansToDegrees;
		Result.Roll = FMath::Atan2(-2.0 * (W * X + Y * Z), 1.0 - 2.0 * (X * X + Y * Y)) * RadiansToDegrees;
	}
	return Result;
}

FQuat FQuat::operator*(const FQuat& Q) const
{
	return FQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X, W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W,
		W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
}

bool FQuat::Equals(const FQuat& Q, double Tolerance) const
{
	const auto Near = [Tolerance](const FQuat& A, const FQuat& B) {
		return FMath::Abs(A.X - B.X) <= Tolerance && FMath::Abs(A.Y - B.Y) <= Tolerance && FMath::Abs(A.Z - B.Z) <= Tolerance
			&& FMath::Abs(A.W - B.W) <= Tolerance;
	};
	return Near(*this, Q) || Near(*this, FQuat(-Q.X, -Q.Y, -Q.Z, -Q.W));
}

FVector FQuat::RotateVector(const FVector& V) const
{
	const FVector Q(X, Y, Z);
	const FVector T = FVector::CrossProduct(Q, V) * 2.0;
	return V + T * W + FVector::CrossProduct(Q, T);
}

void FQuat::Normalize(double Tolerance)
{
	const double Squared = X * X + Y * Y + Z * Z + W * W;
	if (Squared >= Tolerance)
	{
		const double Scale = FMath::InvSqrt(Squared);
		X *= Scale; Y *= Scale; Z *= Scale; W *= Scale;
	}
	else
	{
		*this = Identity;
	}
}
