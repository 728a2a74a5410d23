// FSTMapTable: the lens file's ST maps, by focus and zoom.
#pragma once

#include "LensData.h"

struct FSTMapZoomPoint
{
	float Zoom = 0.0f;
	FSTMapInfo STMapInfo;
};

struct FSTMapFocusPoint
{
	float Focus = 0.0f;
	TArray<FSTMapZoomPoint> ZoomPoints;

	float GetFocus() const { return Focus; }
	int32 GetNumPoints() const { return ZoomPoints.Num(); }
	float GetZoom(int32 Index) const { return ZoomPoints[Index].Zoom; }
};

struct FSTMapTable
{
	TConstArrayView<FSTMapFocusPoint> GetFocusPoints() const { return FocusPoints; }

	TArray<FSTMapFocusPoint> FocusPoints;
};
