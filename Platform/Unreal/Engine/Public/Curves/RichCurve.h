// FRichCurve: keys of one float channel. The stand-in's keys interpolate linearly; before the
// first and after the last key the curve holds that key's value, as the engine's constant
// extrapolation does.
#pragma once

#include "CoreMinimal.h"

struct FRichCurveKey
{
	float Time = 0.0f;
	float Value = 0.0f;
};

struct ENGINE_API FRichCurve
{
	// Keeps the keys in time order; a key at an existing time replaces its value.
	void AddKey(float InTime, float InValue);
	// InDefaultValue while the curve has no keys.
	float Eval(float InTime, float InDefaultValue = 0.0f) const;
	int32 GetNumKeys() const { return Keys.Num(); }

	TArray<FRichCurveKey> Keys;
};
