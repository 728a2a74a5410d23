/*
 * Turns a lens, a filmback and a focal length into one view, from which the angles and the aspect
 * ratio are worked out on demand. MakeOnFormat picks the filmback and hands over to Make. Make
 * copies the squeeze and overscan as the lens holds them, so CountFactorsNotPositiveAsOne has to
 * run before the read-outs if they may be zero or not finite: AngleAcross divides by the squeeze.
 */
#include "Camera/CameraView.h"

#include "Lenses/VantorLensProfile.h"
#include "VantorLog.h"

namespace
{
	float PositiveOrOne(float Value, const TCHAR* What)
	{
		if (FMath::IsFinite(Value) && Value > 0.0f) return Value;
		UE_LOG(VantorLog, Warning, TEXT("The lens's %s (%f) is not a positive number; 1 is used."), What, Value);
		return 1.0f;
	}
}

TOptional<FCameraView> FCameraView::Make(const FLensProfileSettings& Lens, float FocusDistance, float SensorWidth, float SensorHeight, float FocalLength)
{
	if (!(FMath::IsFinite(SensorWidth) && SensorWidth > 0.0f && FMath::IsFinite(SensorHeight) && SensorHeight > 0.0f)) return {};
	FCameraView View;
	View.SensorWidth = SensorWidth;
	View.SensorHeight = SensorHeight;
	View.FocalLength = FocalLength;
	View.MinFocalLength = Lens.MinFocalLength;
	View.MaxFocalLength = Lens.MaxFocalLength;
	const FVector2D FxFy = UVantorLensProfile::GetFxFyCurveValue(Lens, FocusDistance);
	View.bUsesLensFocalLength = UVantorLensProfile::UsesLensFocalLength(Lens, FxFy);
	// The lens's own focal length makes the view: the one given would undo it.
	if (View.bUsesLensFocalLength)
	{
		// Fx and fy are focal lengths as fractions of the sensor's width and height. A 36 mm width
		// with fx 1.5 gives 54 mm, and fy 2.25 then gives a height of 24 mm.
		View.FocalLength = View.SensorWidth * float(FxFy.X);
		View.SensorHeight = View.FocalLength / float(FxFy.Y);
		// The range must contain the focal length in use: 24 to 50 mm becomes 24 to 54 mm for the
		// lens above.
		View.MinFocalLength = FMath::Min(View.MinFocalLength, View.FocalLength);
		View.MaxFocalLength = FMath::Max(View.MaxFocalLength, View.FocalLength);
	}
	View.Squeeze = Lens.LensType == ELensType::Anamorphic ? Lens.SqueezeRatio : 1.0f;
	View.Overscan = Lens.DistortionMode != EDistortionMode::None ? Lens.OverscanFactor : 1.0f;
	return View;
}

FVector2f FCameraView::FilmbackOf(const FLensProfileSettings& Lens, float FormatWidth, float FormatHeight)
{
	if (!UVantorLensProfile::UsesLensFilmback(Lens)) return FVector2f(FormatWidth, FormatHeight);
	return FVector2f(float(Lens.LensFilmbackDimensions.X), float(Lens.LensFilmbackDimensions.Y));
}

TOptional<FCameraView> FCameraView::MakeOnFormat(const FLensProfileSettings& Lens, float FocusDistance, float FormatWidth, float FormatHeight, float FocalLength)
{
	const FVector2f Filmback = FilmbackOf(Lens, FormatWidth, FormatHeight);
	return Make(Lens, FocusDistance, Filmback.X, Filmback.Y, FocalLength);
}

void FCameraView::CountFactorsNotPositiveAsOne()
{
	Squeeze = PositiveOrOne(Squeeze, TEXT("squeeze ratio"));
	Overscan = PositiveOrOne(Overscan, TEXT("overscan factor"));
}

float FCameraView::RenderedFieldOfView() const
{
	return AngleAcross(Overscan * SensorWidth);
}

float FCameraView::DeliveredFieldOfView() const
{
	return FocalLength > 0.0f ? AngleAcross(SensorWidth) : 0.0f;
}

float FCameraView::AspectRatio() const
{
	// A 24 x 18 mm filmback with a squeeze of 2 gives 48 / 18, about 2.67.
	return SensorWidth * Squeeze / SensorHeight;
}

float FCameraView::AngleAcross(float Width) const
{
	// The factor is 2 * 180 / pi, for twice the half angle in degrees. 36 mm across at 36 mm gives
	// 53.1 degrees; a squeeze of 2 halves the focal length to 18 mm and gives 90.
	return FMath::Atan(Width / ((FocalLength / Squeeze) * 2.0f)) * 114.59156f;
}
