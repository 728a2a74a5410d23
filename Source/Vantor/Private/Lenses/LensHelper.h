// LensHelper: bringing lenses calibrated elsewhere into the project as lens profiles, and the
// small helpers that go with it.
#pragma once

#include "CoreMinimal.h"

namespace LensHelper
{
	// Imports a ".ulens" file (the calibration plug-in's lens file as JSON) as a lens profile with
	// its curve assets, or, after asking, updates the lens profile of the same name; reports its
	// failures in the log and then changes nothing.
	VANTOR_API void ImportULensFile(const FString& FilePath);

	// Replaces each character an asset name cannot hold (30 of them, the blank among them) with
	// "_"; true when there was none.
	VANTOR_API bool SanitizeAssetName(FString& InOutName);

	// The signed axis of index 0 to 5: +X, +Y, +Z, -X, -Y, -Z.
	VANTOR_API FVector GetAxisVector(int32 Index);

	// The transform re-expressed in the axis convention whose X, Y and Z are the axes of those
	// indices (GetAxisVector). Its rotation must be normalised.
	VANTOR_API FTransform ConvertCoordinateSystem(const FTransform& Transform, int32 XAxis, int32 YAxis, int32 ZAxis);
}
