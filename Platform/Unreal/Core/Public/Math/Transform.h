// FTransform: rotation, translation and 3-D scale; A * B applies A first, then B.
#pragma once

#include "Math/Matrix.h"
#include "Math/Quat.h"

struct CORE_API FTransform
{
	static const FTransform Identity;

	FTransform() = default;
	explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
	explicit FTransform(const FQuat& InRotation) : Rotation(InRotation) {}
	FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D) {}
	FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
		: Rotation(InRotation.Quaternion()), Translation(InTranslation), Scale3D(InScale3D) {}

	// From a matrix (row vectors, translation in the last row): each axis row's length is its
	// scale, a negative determinant flips the X axis.
	explicit FTransform(const FMatrix& InMatrix);

	// Axis rows scaled, translation in the last row.
	FMatrix ToMatrixWithScale() const;

	FQuat GetRotation() const { return Rotation; }
	FRotator Rotator() const { return Rotation.Rotator(); }
	FVector GetTranslation() const { return Translation; }
	FVector GetLocation() const { return Translation; }
	FVector GetScale3D() const { return Scale3D; }
	void SetRotation(const FQuat& Value) { Rotation = Value; }
	void SetTranslation(const FVector& Value) { Translation = Value; }
	void SetLocation(const FVector& Value) { Translation = Value; }
	void SetScale3D(const FVector& Value) { Scale3D = Value; }

	FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
	FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
	FTransform operator*(const FTransform& Other) const
	{
		return FTransform(Other.Rotation * Rotation, Other.Rotation.RotateVector(Other.Scale3D * Translation) + Other.Translation, Scale3D * Other.Scale3D);
	}
	bool Equals(const FTransform& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) && Scale3D.Equals(Other.Scale3D, Tolerance);
	}

private:
	FQuat Rotation = FQuat::Identity;
	FVector Translation = FVector::ZeroVector;
	FVector Scale3D = FVector::OneVector;
};
