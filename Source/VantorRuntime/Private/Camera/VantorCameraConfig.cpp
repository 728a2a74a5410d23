/*
 * Answers the camera's questions from the settings at each call, without caching.
 */
#include "VantorCameraConfig.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"

bool VantorCameraConfig::UsesUnrealAnamorphic()
{
	return GetDefault<UVantorConfig>()->bUseUnrealAnamorphic;
}

bool VantorCameraConfig::ShowsFocalPlane()
{
	return UVantorFunctions::GetShowFocalPlane();
}

// Loading is synchronous and may stall the first call. A class that is unset, fails to load or has
// the wrong base gives the default, so the result is never null.
UClass* VantorCameraConfig::ResolveCameraClass()
{
	UClass* CameraClass = GetDefault<UVantorConfig>()->DefaultCameraClass.LoadSynchronous();
	if (!CameraClass || !CameraClass->IsChildOf(AVantorVirtualCameraActor::StaticClass()))
	{
		return AVantorVirtualCameraActor::StaticClass();
	}
	return CameraClass;
}
