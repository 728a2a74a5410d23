// FCanvas: what a viewport's draw renders through: its target. The stand-in's canvas
// draws no items of its own; the scene renderer reads the view family.
#pragma once

#include "CoreMinimal.h"
#include "RHIDefinitions.h"

class FHitProxyConsumer;
class FRenderTarget;
class UWorld;

class ENGINE_API FCanvas
{
public:
	FCanvas(FRenderTarget* InRenderTarget, FHitProxyConsumer* /*InHitProxyConsumer*/, UWorld* /*InWorld*/, ERHIFeatureLevel::Type /*InFeatureLevel*/)
		: RenderTarget(InRenderTarget)
	{
	}

	FRenderTarget* GetRenderTarget() const { return RenderTarget; }

private:
	FRenderTarget* RenderTarget;
};
