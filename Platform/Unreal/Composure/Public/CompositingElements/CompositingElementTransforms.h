// The transform passes: UCompositingElementMaterialPass draws its material over the image,
// UCompositingOpenColorIOPass converts its colours between two OpenColorIO colour spaces. The
// stand-in draws the materials of the media plate's keyer (its keyer, despill and erode
// materials) with their scalar parameters, overrides first; a pass with any other material, or
// none, leaves the image as it is (a post-process material draws its element's capture layers
// instead: CompositingElement.h).
#pragma once

#include "CompositingElements/CompositingElementPasses.h"
#include "CompositingElements/CompositingMaterialPass.h"
#include "OpenColorIOColorSpace.h"

#include "CompositingElementTransforms.generated.h"

UCLASS()
class COMPOSURE_API UCompositingElementMaterialPass : public UCompositingElementTransform
{
	GENERATED_BODY()

public:
	UTexture* ApplyTransform_Implementation(UTexture* Input, UComposurePostProcessingPassProxy* PostProcessProxy, ACameraActor* TargetCamera) override;

	UPROPERTY()
	FCompositingMaterial Material;
};

// A chroma keyer that keys each of its colours in turn with its keyer material.
UCLASS()
class COMPOSURE_API UMultiPassChromaKeyer : public UCompositingElementTransform
{
	GENERATED_BODY()

public:
	UTexture* ApplyTransform_Implementation(UTexture* Input, UComposurePostProcessingPassProxy* PostProcessProxy, ACameraActor* TargetCamera) override;

	UPROPERTY()
	TArray<FLinearColor> KeyColors;

	UPROPERTY()
	FCompositingMaterial KeyerMaterial;
};

// Takes the spill of each of its colours out of the keyed image.
UCLASS()
class COMPOSURE_API UMultiPassDespill : public UCompositingElementTransform
{
	GENERATED_BODY()

public:
	UTexture* ApplyTransform_Implementation(UTexture* Input, UComposurePostProcessingPassProxy* PostProcessProxy, ACameraActor* TargetCamera) override;

	UPROPERTY()
	TArray<FLinearColor> KeyColors;

	UPROPERTY()
	FCompositingMaterial KeyerMaterial;
};

UCLASS(BlueprintType, Blueprintable, editinlinenew)
class COMPOSURE_API UCompositingOpenColorIOPass : public UCompositingElementTransform
{
	GENERATED_BODY()

public:
	// A render target's pixels converted into a target of the pool; the input itself when it has
	// no pixels or the conversion cannot be made.
	UTexture* ApplyTransform_Implementation(UTexture* Input, UComposurePostProcessingPassProxy* PostProcessProxy, ACameraActor* TargetCamera) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "OpenColorIO Settings", meta = (DisplayName = "Color Conversion"))
	FOpenColorIOColorConversionSettings ColorConversionSettings;
};
