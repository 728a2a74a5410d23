// What the camera reads of the plug-in's configuration.
#pragma once

#include "CoreMinimal.h"

class UClass;

namespace VantorCameraConfig
{
	// The engine's anamorphic squeeze instead of a widened filmback.
	bool UsesUnrealAnamorphic();
	// The operator's switch for the focal plane display.
	bool ShowsFocalPlane();
	// The configured camera class; a class that is no virtual camera class is replaced by the
	// default one, and the change saved.
	UClass* ResolveCameraClass();
}
