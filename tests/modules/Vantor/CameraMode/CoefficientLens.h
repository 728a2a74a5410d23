// The lens the distortion tests bend their pictures with: the coefficient model, K1 alone.
#pragma once

#include "Records/VantorLensStructs.h"

inline FLensProfileSettings CoefficientLens(const TCHAR* Name, float K1)
{
	FLensProfileSettings Settings;
	Settings.Name = Name;
	Settings.DistortionMode = EDistortionMode::Coefficients;
	Settings.DistortionModel.K1 = K1;
	return Settings;
}
