// FNodalOffsetTable: the lens file's NodalOffset calibration, by focus and zoom.
#pragma once

#include "LensData.h"
#include "Tables/BaseLensTable.h"

using FNodalOffsetFocusPoint = UE::StandIn::LensTables::TFocusPoint<FNodalPointOffset>;

struct FNodalOffsetTable
{
	TConstArrayView<FNodalOffsetFocusPoint> GetFocusPoints() const { return FocusPoints; }

	TArray<FNodalOffsetFocusPoint> FocusPoints;
};
