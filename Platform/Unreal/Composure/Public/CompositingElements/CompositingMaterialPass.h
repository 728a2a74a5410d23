// FCompositingMaterial: a material a pass draws with, the parameter values it overrides and which
// earlier pass or element each of its texture parameters reads.
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"

#include "CompositingMaterialPass.generated.h"

USTRUCT()
struct COMPOSURE_API FCompositingMaterial
{
	GENERATED_BODY()

	void SetScalarOverride(FName ParamName, float ParamVal) { ScalarParamOverrides.Add(ParamName, ParamVal); }
#if WITH_EDITOR
	// Lists the material's texture parameters in ParamPassMappings, keeping the passes already
	// mapped and dropping parameters the material no longer has.
	void UpdateProxyMap();
#endif

	UPROPERTY()
	TObjectPtr<UMaterialInterface> Material = nullptr;

	// Texture parameter name to the pass or element it reads.
	UPROPERTY()
	TMap<FName, FName> ParamPassMappings;

	UPROPERTY()
	TMap<FName, float> ScalarParamOverrides;
};
