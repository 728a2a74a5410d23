#include "CompositingElements/CompositingElementPasses.h"

#include "CompositingElements/CompositingTargetPool.h"

UTextureRenderTarget2D* FInheritedTargetPool::RequestRenderTarget(UObject* Owner, FIntPoint Dimensions)
{
	for (UTextureRenderTarget2D* Target : Targets)
	{
		if (IsValid(Target) && Target->SizeX == Dimensions.X && Target->SizeY == Dimensions.Y) return Target;
	}
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(Owner);
	Target->ResizeTarget(Dimensions.X, Dimensions.Y);
	Targets.Add(Target);
	return Target;
}

UTexture* UCompositingElementTransform::ApplyTransform(ICompositingTextureLookupTable*, UTexture* Input, UComposurePostProcessingPassProxy* PostProcessProxy,
	ACameraActor* TargetCamera, FInheritedTargetPool& TargetPool)
{
	ActiveTargetPool = &TargetPool;
	UTexture* Result = ApplyTransform(Input, PostProcessProxy, TargetCamera);
	ActiveTargetPool = nullptr;
	return Result;
}

UTextureRenderTarget2D* UCompositingElementTransform::RequestRenderTarget(FIntPoint Dimensions)
{
	return (ActiveTargetPool ? *ActiveTargetPool : SharedTargetPool).RequestRenderTarget(this, Dimensions);
}
