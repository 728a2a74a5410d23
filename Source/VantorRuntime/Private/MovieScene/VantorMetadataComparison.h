// Whether a metadata section changed since the track instance last applied it.
#pragma once

#include "MovieScene/VantorMetadataSection.h"
#include "Records/OutputFormatEquality.h"

namespace VantorMetadataComparison
{
	// Order counts: scenes are compared index by index, so the same two scenes swapped are a
	// change. The length test comes first and keeps the index valid in B. Two empty lists are
	// equal.
	inline bool AreScenesEqual(const TArray<FSceneInfo>& A, const TArray<FSceneInfo>& B)
	{
		if (A.Num() != B.Num()) return false;
		for (int32 Index = 0; Index < A.Num(); ++Index)
		{
			if (!A[Index].SceneName.Equals(B[Index].SceneName, ESearchCase::IgnoreCase) || A[Index].SceneID != B[Index].SceneID) return false;
		}
		return true;
	}

	// The checkpoint's name is not compared.
	inline bool IsSameMetadata(const FMovieSceneVantorMetadataOverrides& A, const FMovieSceneVantorMetadataOverrides& B)
	{
		// The profiles are compared by pointer, so another lens profile is a change while an
		// edited value inside the same one is not. Names and paths ignore case, as in the scene
		// comparison.
		return A.LensProfile == B.LensProfile && A.CameraProfile == B.CameraProfile && A.bOverrideLensAndCameraProfile == B.bOverrideLensAndCameraProfile &&
			OutputFormatsEqual(A.OutputFormat, B.OutputFormat) && A.ExportSequencePath.Equals(B.ExportSequencePath, ESearchCase::IgnoreCase) &&
			A.ExposureMode == B.ExposureMode && A.ApplicationMode == B.ApplicationMode &&
			A.ColorProfile.ColorSpaceName.Equals(B.ColorProfile.ColorSpaceName, ESearchCase::IgnoreCase) &&
			AreScenesEqual(A.ShotTrackingData.Scenes, B.ShotTrackingData.Scenes) && A.ShotTrackingData.CheckpointID == B.ShotTrackingData.CheckpointID &&
			A.bUseShotTrackingData == B.bUseShotTrackingData && A.bHasShotTrackingData == B.bHasShotTrackingData;
	}
}
