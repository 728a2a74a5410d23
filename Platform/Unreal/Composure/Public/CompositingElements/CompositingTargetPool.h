// FInheritedTargetPool: the render targets a pass draws its results into, kept between frames
// and reused for the same size.
#pragma once

#include "Engine/TextureRenderTarget2D.h"
#include "UObject/Class.h"

#include "CompositingTargetPool.generated.h"

USTRUCT()
struct COMPOSURE_API FInheritedTargetPool
{
	GENERATED_BODY()

	// A target of that size, made in Owner the first time.
	UTextureRenderTarget2D* RequestRenderTarget(UObject* Owner, FIntPoint Dimensions);

	UPROPERTY(Transient)
	TArray<UTextureRenderTarget2D*> Targets;
};
