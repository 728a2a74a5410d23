// The plug-in's two lens materials: the calibration checkerboard the camera shows in front of the
// lens, and the post-process material that distorts the virtual camera's picture from the lens
// parameters the runtime writes by name.
#pragma once

#include "CoreMinimal.h"

class UMaterial;

namespace VantorPluginContent
{
	UMaterial* MakeCheckerboardMaterial(const TCHAR* PackagePath);
	UMaterial* MakeAnamorphicDistortionMaterial(const TCHAR* PackagePath);
}
