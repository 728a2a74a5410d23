// The lenses whose view the camera, the HUD's read-outs and the snapshot thumbnails agree on,
// the operator at 35 mm on a 24 x 13.5 mm format: a spherical lens, one whose own focal length
// (sensor width x fx) and filmback height (focal length / fy) are in use, a 2x anamorphic one
// and one whose distortion overscans.
#pragma once

#include "Records/VantorLensStructs.h"
#include "VantorFunctions.h"

#include "Tessaly/API/PkgApi.h"

#include <gtest/gtest.h>

struct FLensViewCase
{
	const TCHAR* Name;
	ELensType Type;
	float Squeeze;
	// (0, 0): the operator's focal length makes the view.
	FVector2D FxFy;
	EDistortionMode Distortion;
	float Overscan;
	// What the view is made with, and the angle the picture keeps once an overscan is cropped.
	float FocalLength;
	float FieldOfView;
};

inline constexpr float LensViewOperatorFocalLength = 35.0f;

inline const FLensViewCase LensViewCases[] = {
	{TEXT("Spherical"), ELensType::Spherical, 1.0f, FVector2D(0.0, 0.0), EDistortionMode::None, 1.0f, 35.0f, 37.85f},
	{TEXT("Own Focal Length"), ELensType::Spherical, 1.0f, FVector2D(2.0, 3.0), EDistortionMode::None, 1.0f, 48.0f, 28.07f},
	{TEXT("Anamorphic"), ELensType::Anamorphic, 2.0f, FVector2D(0.0, 0.0), EDistortionMode::None, 1.0f, 35.0f, 68.88f},
	{TEXT("Overscanned"), ELensType::Spherical, 1.0f, FVector2D(0.0, 0.0), EDistortionMode::Coefficients, 1.2f, 35.0f, 37.85f},
};

// The 24 x 13.5 mm format "UHD", added to the core.
inline FVantorIdentifier AddUHDFormat()
{
	Tessaly::OutputFormat Format;
	Format.Name = "UHD";
	Format.Width = 24.0f;
	Format.Height = 13.5f;
	FVantorIdentifier Id;
	Id.Identifier = Tessaly::API::PKG_SetOutputFormat(0, &Format);
	return Id;
}

// The case's lens made (its profile asset by the editor's handler) and equipped with Format, the
// operator at 35 mm.
inline void EquipLensViewCase(const FLensViewCase& Case, const FVantorIdentifier& Format)
{
	FLensProfileSettings Lens;
	Lens.Name = Case.Name;
	Lens.FocusType = EFocusType::Zoom;
	Lens.MinFocalLength = 10.0f;
	Lens.MaxFocalLength = 200.0f;
	Lens.LensType = Case.Type;
	Lens.SqueezeRatio = Case.Squeeze;
	Lens.bUseAdvanced = !Case.FxFy.IsZero();
	Lens.bUseLensFocalLength = !Case.FxFy.IsZero();
	Lens.FxFy.DefaultValue = Case.FxFy;
	Lens.DistortionMode = Case.Distortion;
	Lens.OverscanFactor = Case.Overscan;
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(UVantorFunctions::CreateLens(Lens)));
	// Equipping the lens sanitises the camera settings, which drops a format the camera does not list.
	ASSERT_TRUE(UVantorFunctions::SetEquippedFormat(Format));
	UVantorFunctions::SetFocalLength(LensViewOperatorFocalLength);
}
