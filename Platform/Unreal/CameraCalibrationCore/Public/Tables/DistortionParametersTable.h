// FDistortionTable: the lens file's distortion coefficients, by focus and zoom.
#pragma once

#include "LensData.h"

struct FDistortionZoomPoint
{
	float Zoom = 0.0f;
	FDistortionInfo DistortionInfo;
};

struct FDistortionFocusPoint
{
	float Focus = 0.0f;
	TArray<FDistortionZoomPoint> ZoomPoints;

	float GetFocus() const { return Focus; }
	int32 GetNumPoints() const { return ZoomPoints.Num(); }
	float GetZoom(int32 Index) const { return ZoomPoints[Index].Zoom; }
};

struct FDistortionTable
{
	TConstArrayView<FDistortionFocusPoint> GetFocusPoints() const { return FocusPoints; }

	TArray<FDistortionFocusPoint> FocusPoints;
};
