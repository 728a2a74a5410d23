// FImageCenterTable: the lens file's ImageCenter calibration, by focus and zoom.
#pragma once

#include "LensData.h"
#include "Tables/BaseLensTable.h"

using FImageCenterFocusPoint = UE::StandIn::LensTables::TFocusPoint<FImageCenterInfo>;

struct FImageCenterTable
{
	TConstArrayView<FImageCenterFocusPoint> GetFocusPoints() const { return FocusPoints; }

	// The point at that focus and zoom, each within InputTolerance; false when there is none.
	bool GetPoint(float InFocus, float InZoom, FImageCenterInfo& OutData, float InputTolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return UE::StandIn::LensTables::GetPoint(FocusPoints, InFocus, InZoom, OutData, InputTolerance);
	}

	TArray<FImageCenterFocusPoint> FocusPoints;
};
