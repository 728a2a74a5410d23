// FPostProcessSettings: the post-process values a camera overrides. Each value applies only
// while its bOverride_ flag is set; a default-constructed record holds the engine's defaults.
#pragma once

#include "CoreMinimal.h"

enum EAutoExposureMethod : int
{
	AEM_Histogram = 0,
	AEM_Basic = 1,
	AEM_Manual = 2,
};

struct FPostProcessSettings
{
	uint8 bOverride_AutoExposureMethod : 1 = 0;
	uint8 bOverride_CameraShutterSpeed : 1 = 0;
	uint8 bOverride_CameraISO : 1 = 0;
	uint8 bOverride_DepthOfFieldFstop : 1 = 0;
	uint8 bOverride_DepthOfFieldBladeCount : 1 = 0;

	EAutoExposureMethod AutoExposureMethod = AEM_Histogram;
	// In 1/s: 60 exposes 1/60 s.
	float CameraShutterSpeed = 60.0f;
	float CameraISO = 100.0f;
	float DepthOfFieldFstop = 4.0f;
	int32 DepthOfFieldBladeCount = 5;
};
