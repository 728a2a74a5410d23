// The lens distortion parameters of a lens at the current focus distance, as both routes send
// them: the virtual camera's post-process material and the Simulcam composite. Each route sends
// them in its own order.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "Records/VantorLensStructs.h"

struct FLensDistortionParameters
{
	// Unset while the engine's own anamorphic squeeze is used.
	TOptional<float> SqueezeRatio;
	float OverscanFactor = 1.0f;
	// Only a lens distorting by coefficients has any; the others send 0.
	float K1 = 0.0f;
	float K2 = 0.0f;
	float K3 = 0.0f;
	float P1 = 0.0f;
	float P2 = 0.0f;
	bool bSTMapMode = false;
	// The maps that bracket the evaluated focus distance, and the blend between them (0 unless
	// the lens has two or more).
	UTexture2D* ClosestSTMapA = nullptr;
	UTexture2D* ClosestSTMapB = nullptr;
	float STMapLerp = 0.0f;
	float Cx = 0.5f;
	float Cy = 0.5f;
	float Fx = 1.0f;
	float Fy = 1.0f;

	static FLensDistortionParameters Evaluate(const FLensProfileSettings& Lens);

	// What an ST-map lens sends: its maps, and 1 for each map it has; nothing otherwise.
	UTexture2D* STMapA() const { return bSTMapMode ? ClosestSTMapA : nullptr; }
	UTexture2D* STMapB() const { return bSTMapMode ? ClosestSTMapB : nullptr; }
	float HasSTMapA() const { return STMapA() ? 1.0f : 0.0f; }
	float HasSTMapB() const { return STMapB() ? 1.0f : 0.0f; }
};
