// FPostProcessSettings: the post-process values a camera overrides. Each value applies only
// while its bOverride_ flag is set; a default-constructed record holds the engine's defaults.
// The weighted blendables (post-process materials) are held for the collector.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ScriptInterface.h"

#include "Scene.generated.h"

class IBlendableInterface;

enum EAutoExposureMethod : int
{
	AEM_Histogram = 0,
	AEM_Basic = 1,
	AEM_Manual = 2,
};

USTRUCT()
struct ENGINE_API FWeightedBlendable
{
	GENERATED_BODY()

	UPROPERTY()
	float Weight = -1.0f;

	UPROPERTY()
	UObject* Object = nullptr;
};

USTRUCT()
struct ENGINE_API FWeightedBlendables
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FWeightedBlendable> Array;
};

USTRUCT()
struct ENGINE_API FPostProcessSettings
{
	GENERATED_BODY()

	// An object already present only gets its weight updated.
	void AddBlendable(TScriptInterface<IBlendableInterface> InBlendableObject, float InWeight);
	void RemoveBlendable(TScriptInterface<IBlendableInterface> InBlendableObject);

	uint8 bOverride_AutoExposureMethod : 1 = 0;
	uint8 bOverride_CameraShutterSpeed : 1 = 0;
	uint8 bOverride_CameraISO : 1 = 0;
	uint8 bOverride_DepthOfFieldFstop : 1 = 0;
	uint8 bOverride_DepthOfFieldBladeCount : 1 = 0;

	EAutoExposureMethod AutoExposureMethod = AEM_Histogram;
	// In 1/s: 60 exposes 1/60 s.
	float CameraShutterSpeed = 60.0f;
	float CameraISO = 100.0f;
	float DepthOfFieldFstop = 4.0f;
	int32 DepthOfFieldBladeCount = 5;

	UPROPERTY()
	FWeightedBlendables WeightedBlendables;
};
