// The calibration tables of a lens file: focus points in file order, each with its zoom points.
#pragma once

#include "CoreMinimal.h"

namespace UE::StandIn::LensTables
{
	// A focus point of a table whose zoom points carry one value of that type.
	template <typename InfoType>
	struct TFocusPoint
	{
		struct FZoomPoint
		{
			float Zoom = 0.0f;
			InfoType Info;
		};

		float Focus = 0.0f;
		TArray<FZoomPoint> ZoomPoints;

		float GetFocus() const { return Focus; }
		int32 GetNumPoints() const { return ZoomPoints.Num(); }
		float GetZoom(int32 Index) const { return ZoomPoints[Index].Zoom; }
	};

	// The value at a focus and zoom both within the tolerance of a point's; false when none is.
	template <typename FocusPointType, typename InfoType>
	bool GetPoint(const TArray<FocusPointType>& FocusPoints, float InFocus, float InZoom, InfoType& OutInfo, float InputTolerance)
	{
		for (const FocusPointType& Point : FocusPoints)
		{
			if (FMath::Abs(Point.Focus - InFocus) > InputTolerance) continue;
			for (const auto& ZoomPoint : Point.ZoomPoints)
			{
				if (FMath::Abs(ZoomPoint.Zoom - InZoom) > InputTolerance) continue;
				OutInfo = ZoomPoint.Info;
				return true;
			}
		}
		return false;
	}
}
