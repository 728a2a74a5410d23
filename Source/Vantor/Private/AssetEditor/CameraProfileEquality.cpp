/*
 * Decides whether two camera profiles match, leaving at the first difference; the panel's reset
 * buttons, unsaved check and dirty marking all rest on the answer.
 */
#include "AssetEditor/CameraProfileEquality.h"

#include "Records/OutputFormatEquality.h"

bool CameraProfileSettingsEqual(const FCameraProfileSettings& A, const FCameraProfileSettings& B)
{
	if (!A.Name.Equals(B.Name, ESearchCase::IgnoreCase) || !A.Manufacturer.Equals(B.Manufacturer, ESearchCase::IgnoreCase) ||
		!A.SerialNumber.Equals(B.SerialNumber, ESearchCase::IgnoreCase) || A.Formats.Num() != B.Formats.Num())
	{
		return false;
	}
	// The counts are equal by now, so one index is valid in both arrays.
	for (int32 Index = 0; Index < A.Formats.Num(); ++Index)
	{
		if (!OutputFormatsEqual(A.Formats[Index], B.Formats[Index])) return false;
	}
	return A.ColorSpace.ColorSpaceName.Equals(B.ColorSpace.ColorSpaceName, ESearchCase::IgnoreCase) && A.AssetPath.Equals(B.AssetPath, ESearchCase::IgnoreCase) &&
		A.ID.Identifier.Identifier == B.ID.Identifier.Identifier && A.ID.AssetPath.ToString() == B.ID.AssetPath.ToString();
}
