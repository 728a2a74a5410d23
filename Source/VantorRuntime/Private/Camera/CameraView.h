// The view a lens makes on a filmback: the focal length that makes it, the filmback it falls on
// and the angles it spans. The virtual camera is set from it; the HUD's read-outs and the
// snapshot thumbnails say what it shows.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"
#include "Records/VantorLensStructs.h"

struct FCameraView
{
	// The view Lens makes at FocusDistance on a filmback of SensorWidth x SensorHeight (mm) at
	// FocalLength, or at the lens's own focal length when it has one in use. None on a filmback
	// whose width or height is not a positive finite number: a damaged format's may be anything.
	static TOptional<FCameraView> Make(const FLensProfileSettings& Lens, float FocusDistance, float SensorWidth, float SensorHeight, float FocalLength);
	// The filmback a lens's view falls on: the lens's own when it uses it, else the format's (mm).
	static FVector2f FilmbackOf(const FLensProfileSettings& Lens, float FormatWidth, float FormatHeight);
	// Make on FilmbackOf the format.
	static TOptional<FCameraView> MakeOnFormat(const FLensProfileSettings& Lens, float FocusDistance, float FormatWidth, float FormatHeight, float FocalLength);

	// A squeeze or an overscan that is not a positive finite number counts as 1, with a warning:
	// a saved lens's may be anything.
	void CountFactorsNotPositiveAsOne();

	// The horizontal angle rendered, in degrees: the overscan widens it for the distortion to crop.
	float RenderedFieldOfView() const;
	// The horizontal angle the picture shows once the distortion has cropped the overscan, in
	// degrees; 0 without a focal length above 0, as the core's state has it.
	float DeliveredFieldOfView() const;
	// Width over height of the picture, desqueezed.
	float AspectRatio() const;

	// The lens's own focal length (sensor width x fx) makes the view, and fy its filmback's height.
	bool bUsesLensFocalLength = false;
	float FocalLength = 0.0f;
	// The lens's focal-length range, widened to take in its own focal length when that is in use.
	float MinFocalLength = 0.0f;
	float MaxFocalLength = 0.0f;
	// The filmback in mm, before a squeeze widens it.
	float SensorWidth = 0.0f;
	float SensorHeight = 0.0f;
	// 1 for a spherical lens, and the overscan 1 without a distortion mode.
	float Squeeze = 1.0f;
	float Overscan = 1.0f;

private:
	// The horizontal angle across Width at the view's focal length over its squeeze, in degrees.
	float AngleAcross(float Width) const;
};
