// URendererSettings: the project's rendering settings, kept in the project's engine config.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "RendererSettings.generated.h"

// How far post-processing carries the scene's alpha channel.
UENUM()
enum class EAlphaChannelMode : uint8
{
	Disabled,
	LinearColorSpaceOnly,
	AllowThroughTonemapper,
};

UCLASS(config = Engine, defaultconfig)
class ENGINE_API URendererSettings : public UObject
{
	GENERATED_BODY()

public:
	// Takes effect when the editor starts.
	UPROPERTY(config, EditAnywhere, Category = "PostProcessing")
	EAlphaChannelMode bEnableAlphaChannelInPostProcessing = EAlphaChannelMode::Disabled;
};
