// FCompositingMaterial: a material a pass draws with, and the parameter values it overrides.
#pragma once

#include "CoreMinimal.h"

struct COMPOSURE_API FCompositingMaterial
{
	void SetScalarOverride(FName ParamName, float ParamVal) { ScalarParamOverrides.Add(ParamName, ParamVal); }

	TMap<FName, float> ScalarParamOverrides;
};
