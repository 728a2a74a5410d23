// Whether two output formats are the same format: names ignore case; the filmback's aspect ratio,
// which follows from its size, is not compared.
#pragma once

#include "Records/VantorCameraStructs.h"

inline bool OutputFormatsEqual(const FOutputFormat& A, const FOutputFormat& B)
{
	return A.Name.Equals(B.Name, ESearchCase::IgnoreCase) && A.OutputDimensions.SensorWidth == B.OutputDimensions.SensorWidth &&
		A.OutputDimensions.SensorHeight == B.OutputDimensions.SensorHeight &&
		A.OutputDimensions.SensorHorizontalOffset == B.OutputDimensions.SensorHorizontalOffset &&
		A.OutputDimensions.SensorVerticalOffset == B.OutputDimensions.SensorVerticalOffset && A.OutputResolution.X == B.OutputResolution.X &&
		A.OutputResolution.Y == B.OutputResolution.Y && A.Identifier.Identifier == B.Identifier.Identifier;
}
