// FFocalLengthTable: the lens file's FocalLength calibration, by focus and zoom.
#pragma once

#include "LensData.h"
#include "Tables/BaseLensTable.h"

using FFocalLengthFocusPoint = UE::StandIn::LensTables::TFocusPoint<FFocalLengthInfo>;

struct FFocalLengthTable
{
	TConstArrayView<FFocalLengthFocusPoint> GetFocusPoints() const { return FocusPoints; }

	// The point at that focus and zoom, each within InputTolerance; false when there is none.
	bool GetPoint(float InFocus, float InZoom, FFocalLengthInfo& OutData, float InputTolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return UE::StandIn::LensTables::GetPoint(FocusPoints, InFocus, InZoom, OutData, InputTolerance);
	}

	TArray<FFocalLengthFocusPoint> FocusPoints;
};
