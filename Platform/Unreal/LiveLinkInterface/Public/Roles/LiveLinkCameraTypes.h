// The Live Link camera role's data: what a camera subject supports, and one frame of it.
#pragma once

#include "Roles/LiveLinkTransformTypes.h"

#include "LiveLinkCameraTypes.generated.h"

UENUM(BlueprintType)
enum class ELiveLinkCameraProjectionMode : uint8
{
	Perspective,
	Orthographic,
};

USTRUCT(BlueprintType)
struct FLiveLinkCameraStaticData : public FLiveLinkTransformStaticData
{
	GENERATED_BODY()

	UPROPERTY()
	bool bIsFieldOfViewSupported = false;
	UPROPERTY()
	bool bIsAspectRatioSupported = false;
	UPROPERTY()
	bool bIsFocalLengthSupported = false;
	UPROPERTY()
	bool bIsProjectionModeSupported = false;
	UPROPERTY()
	float FilmBackWidth = -1.0f;
	UPROPERTY()
	float FilmBackHeight = -1.0f;
	UPROPERTY()
	bool bIsApertureSupported = false;
	UPROPERTY()
	bool bIsFocusDistanceSupported = false;
};

USTRUCT(BlueprintType)
struct FLiveLinkCameraFrameData : public FLiveLinkTransformFrameData
{
	GENERATED_BODY()

	UPROPERTY()
	float FieldOfView = 90.0f;
	UPROPERTY()
	float AspectRatio = 16.0f / 9.0f;
	UPROPERTY()
	float FocalLength = 50.0f;
	UPROPERTY()
	float Aperture = 2.8f;
	UPROPERTY()
	float FocusDistance = 100000.0f;
	UPROPERTY()
	ELiveLinkCameraProjectionMode ProjectionMode = ELiveLinkCameraProjectionMode::Perspective;
};

USTRUCT(BlueprintType)
struct FLiveLinkCameraBlueprintData : public FLiveLinkBaseBlueprintData
{
	GENERATED_BODY()

	UPROPERTY()
	FLiveLinkCameraStaticData StaticData;
	UPROPERTY()
	FLiveLinkCameraFrameData FrameData;
};
