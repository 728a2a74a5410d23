#include "VantorCameraConfig.h"

#include "Camera/VantorVirtualCameraActor.h"

bool VantorCameraConfig::UsesUnrealAnamorphic()
{
	return true;
}

bool VantorCameraConfig::ShowsFocalPlane()
{
	return false;
}

UClass* VantorCameraConfig::ResolveCameraClass()
{
	return AVantorVirtualCameraActor::StaticClass();
}
