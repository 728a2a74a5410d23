// LensHelper: bringing lenses calibrated elsewhere into the project as lens profiles.
#pragma once

#include "CoreMinimal.h"

namespace LensHelper
{
	// Imports a ".ulens" file (the calibration plug-in's lens file as JSON) as a lens profile;
	// reports its own failures in the log.
	void ImportULensFile(const FString& FilePath);
}
