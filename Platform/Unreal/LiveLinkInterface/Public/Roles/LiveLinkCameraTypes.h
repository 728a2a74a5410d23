// The Live Link camera role's data: what a camera subject supports, and one frame of it.
#pragma once

#include "Roles/LiveLinkTransformTypes.h"

enum class ELiveLinkCameraProjectionMode : uint8
{
	Perspective,
	Orthographic,
};

struct LIVELINKINTERFACE_API FLiveLinkCameraStaticData : public FLiveLinkTransformStaticData
{
	static const FLiveLinkDataStructType* StaticStruct();

	bool bIsFieldOfViewSupported = false;
	bool bIsAspectRatioSupported = false;
	bool bIsFocalLengthSupported = false;
	bool bIsProjectionModeSupported = false;
	float FilmBackWidth = -1.0f;
	float FilmBackHeight = -1.0f;
	bool bIsApertureSupported = false;
	bool bIsFocusDistanceSupported = false;
};

struct LIVELINKINTERFACE_API FLiveLinkCameraFrameData : public FLiveLinkTransformFrameData
{
	static const FLiveLinkDataStructType* StaticStruct();

	float FieldOfView = 90.0f;
	float AspectRatio = 16.0f / 9.0f;
	float FocalLength = 50.0f;
	float Aperture = 2.8f;
	float FocusDistance = 100000.0f;
	ELiveLinkCameraProjectionMode ProjectionMode = ELiveLinkCameraProjectionMode::Perspective;
};

struct LIVELINKINTERFACE_API FLiveLinkCameraBlueprintData : public FLiveLinkBaseBlueprintData
{
	static const FLiveLinkDataStructType* StaticStruct();

	FLiveLinkCameraStaticData StaticData;
	FLiveLinkCameraFrameData FrameData;
};
