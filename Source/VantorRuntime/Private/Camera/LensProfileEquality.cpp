/*
 * Decides whether two lens profiles hold the same settings, down to their curves, distortion model
 * and ST map paths. The comparison stops at the first difference. Plain numbers are compared
 * without a tolerance, so a value changed by rounding alone makes the profiles differ. A setting
 * added to the profile has to be added here too, or a change to it goes unnoticed.
 */
#include "Camera/LensProfileEquality.h"

namespace
{
	// Works for any pair type with these four members, whatever its value type. Both values and
	// the path are compared whichever type is chosen, so a change to the unused one still counts.
	template <typename PairType>
	bool PairsEqual(const PairType& A, const PairType& B)
	{
		return A.ChosenType == B.ChosenType && A.DefaultValue == B.DefaultValue && A.CurveValue == B.CurveValue && A.CurvePath == B.CurvePath;
	}

	// A key missing from B counts as an empty path there.
	bool STMapPathsEqual(const TMap<float, FString>& A, const TMap<float, FString>& B)
	{
		// The loop visits only the keys of A, so an extra entry in B would be missed without this
		// check: one entry against the same one plus a second ends here.
		if (A.Num() != B.Num()) return false;
		for (const auto& Entry : A)
		{
			// The key is looked up by its exact float value; a nearby distance is not found.
			const FString* Other = B.Find(Entry.Key);
			// FString's == ignores case, so paths differing only in case are equal.
			if (!(Entry.Value == (Other ? *Other : FString()))) return false;
		}
		return true;
	}

	bool DistortionModelsEqual(const FLensProfileDistortionCameraModel& A, const FLensProfileDistortionCameraModel& B)
	{
		return PairsEqual(A.K1Curve, B.K1Curve) && PairsEqual(A.K2Curve, B.K2Curve) && PairsEqual(A.K3Curve, B.K3Curve)
			&& PairsEqual(A.P1Curve, B.P1Curve) && PairsEqual(A.P2Curve, B.P2Curve) && A.K1 == B.K1 && A.K2 == B.K2 && A.K3 == B.K3
			&& A.P1 == B.P1 && A.P2 == B.P2;
	}
}

bool LensProfileSettingsEqual(const FLensProfileSettings& A, const FLensProfileSettings& B)
{
	return STMapPathsEqual(A.STMapPaths, B.STMapPaths) && A.Name == B.Name && A.Manufacturer == B.Manufacturer && A.SerialNumber == B.SerialNumber
		&& A.MinFStop == B.MinFStop && A.MaxFStop == B.MaxFStop && A.MinFocalLength == B.MinFocalLength && A.MaxFocalLength == B.MaxFocalLength
		&& A.MinimumFocusDistance == B.MinimumFocusDistance && A.MaximumFocusDistance == B.MaximumFocusDistance
		&& A.DiaphragmBladeCount == B.DiaphragmBladeCount && A.FocusType == B.FocusType && A.LensType == B.LensType
		&& A.DistortionMode == B.DistortionMode && A.SqueezeRatio == B.SqueezeRatio && A.OverscanFactor == B.OverscanFactor
		&& A.bUseAdvanced == B.bUseAdvanced && A.FocusDistanceMappingCurvePath == B.FocusDistanceMappingCurvePath
		&& PairsEqual(A.CxCy, B.CxCy) && PairsEqual(A.FxFy, B.FxFy) && PairsEqual(A.NodalRotationOffset, B.NodalRotationOffset)
		&& PairsEqual(A.NodalPositionOffset, B.NodalPositionOffset) && DistortionModelsEqual(A.DistortionModel, B.DistortionModel)
		&& A.STMapPath == B.STMapPath && A.ID.Identifier.Identifier == B.ID.Identifier.Identifier && A.ID.AssetPath.EqualTo(B.ID.AssetPath)
		&& A.LensFilmbackDimensions == B.LensFilmbackDimensions && A.bUseLensFilmback == B.bUseLensFilmback
		&& A.bUseLensFocalLength == B.bUseLensFocalLength;
}
