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
	// The configured camera class; the default one while the configured one is no virtual
	// camera class (the configuration itself resets it when the settings load).
	UClass* ResolveCameraClass();
}
