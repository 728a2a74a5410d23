// The plug-in's lens materials: the calibration checkerboard the camera shows in front of the
// lens, and the material that distorts a picture from the lens parameters the runtime writes by
// name: the virtual camera's post-process material, and Simulcam's composite, which draws the CG
// layers through it; and the ST map that moves no pixel, the default of their map parameters.
#pragma once

#include "CoreMinimal.h"

class UMaterial;
class UTexture2D;

namespace VantorPluginContent
{
	UMaterial* MakeCheckerboardMaterial(const TCHAR* PackagePath);
	UTexture2D* MakeIdentitySTMap(const TCHAR* PackagePath);
	UMaterial* MakeLensDistortionMaterial(const TCHAR* PackagePath, UTexture2D* DefaultSTMap);
}
