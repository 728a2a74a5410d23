// The passes of a compositing element: inputs bring images in, transforms work on them, outputs
// take the composited frame out.
#pragma once

#include "Camera/CameraActor.h"
#include "CompositingElements/CompositingTargetPool.h"
#include "ComposurePostProcessingPassProxy.h"
#include "Engine/Texture.h"
#include "UObject/Object.h"

#include "CompositingElementPasses.generated.h"

class ICompositingTextureLookupTable;

UCLASS(abstract)
class COMPOSURE_API UCompositingElementPass : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FName PassName;

	UPROPERTY()
	bool bEnabled = true;

protected:
	// The render targets this pass draws into.
	UPROPERTY(Transient)
	FInheritedTargetPool SharedTargetPool;
};

UCLASS(abstract)
class COMPOSURE_API UCompositingElementInput : public UCompositingElementPass
{
	GENERATED_BODY()

public:
	// The texture this input brings in this frame, or null.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Compositing Pass")
	UTexture* GenerateInput();
	virtual UTexture* GenerateInput_Implementation() { return nullptr; }

	// For the element's own use only: its parent's passes do not see it.
	UPROPERTY()
	bool bIntermediate = true;
};

UCLASS(abstract)
class COMPOSURE_API UCompositingElementTransform : public UCompositingElementPass
{
	GENERATED_BODY()

public:
	// The input worked on; by default the input itself.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Compositing Pass")
	UTexture* ApplyTransform(UTexture* Input, UComposurePostProcessingPassProxy* PostProcessProxy, ACameraActor* TargetCamera);
	virtual UTexture* ApplyTransform_Implementation(UTexture* Input, UComposurePostProcessingPassProxy*, ACameraActor*) { return Input; }

	// As the element runs the pass: with the earlier passes' results and the pool to draw into.
	UTexture* ApplyTransform(ICompositingTextureLookupTable* PrePassLookupTable, UTexture* Input, UComposurePostProcessingPassProxy* PostProcessProxy,
		ACameraActor* TargetCamera, FInheritedTargetPool& TargetPool);

protected:
	// The render target the transform draws a result of that size into.
	UTextureRenderTarget2D* RequestRenderTarget(FIntPoint Dimensions);

private:
	FInheritedTargetPool* ActiveTargetPool = nullptr;
};

UCLASS(abstract)
class COMPOSURE_API UCompositingElementOutput : public UCompositingElementPass
{
	GENERATED_BODY()

public:
	// Takes the element's composited frame out.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Compositing Pass")
	void RelayOutput(UTexture* FinalResult, UComposurePostProcessingPassProxy* PostProcessProxy);
	virtual void RelayOutput_Implementation(UTexture*, UComposurePostProcessingPassProxy*) {}
};
