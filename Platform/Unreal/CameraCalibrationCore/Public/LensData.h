// The calibration values a lens file holds for one focus and zoom.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

class ULensModel;
class UTexture;

// The lens the file describes.
struct FLensInfo
{
	FString LensModelName;
	FString LensSerialNumber;
	// The distortion model; none when the file names no known model.
	TSubclassOf<ULensModel> LensModel;
	// Millimetres.
	FVector2D SensorDimensions = FVector2D(23.76, 13.365);
};

// Distortion coefficients, in the order of the lens model (spherical: K1, K2, K3, P1, P2).
struct FDistortionInfo
{
	TArray<float> Parameters;
};

// Normalised focal length.
struct FFocalLengthInfo
{
	FVector2D FxFy = FVector2D(1.0, 1.78);
};

// Normalised principal point.
struct FImageCenterInfo
{
	FVector2D PrincipalPoint = FVector2D(0.5, 0.5);
};

// An ST-map texture that undistorts the image.
struct FSTMapInfo
{
	UTexture* DistortionMap = nullptr;
};

// The offset from the tracked point to the lens's nodal point.
struct FNodalPointOffset
{
	FVector LocationOffset = FVector::ZeroVector;
	FQuat RotationOffset = FQuat::Identity;
};
