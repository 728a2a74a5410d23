/*
 * Puts the squeeze on the camera in the one place the configuration chooses.
 */
#include "Camera/LensSqueeze.h"

#include "Camera/VantorCameraConfig.h"
#include "CineCameraComponent.h"

void LensSqueeze::PrepareForFieldOfView(UCineCameraComponent& Camera, float Squeeze)
{
	Camera.LensSettings.SqueezeFactor = VantorCameraConfig::UsesUnrealAnamorphic() ? Squeeze : 1.0f;
}

void LensSqueeze::Apply(UCineCameraComponent& Camera, float Squeeze)
{
	if (VantorCameraConfig::UsesUnrealAnamorphic())
	{
		Camera.LensSettings.SqueezeFactor = Squeeze;
	}
	else
	{
		// This scales the current width, so set the filmback anew before each call: 24 mm becomes
		// 48, then 96.
		Camera.Filmback.SensorWidth = Camera.Filmback.SensorWidth * Squeeze;
	}
}
