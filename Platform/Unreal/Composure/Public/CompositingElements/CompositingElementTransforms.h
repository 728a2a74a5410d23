// UCompositingElementMaterialPass: a transform pass that draws its material over the image.
#pragma once

#include "CompositingElements/CompositingElementPasses.h"
#include "CompositingElements/CompositingMaterialPass.h"

#include "CompositingElementTransforms.generated.h"

UCLASS()
class COMPOSURE_API UCompositingElementMaterialPass : public UCompositingElementTransform
{
	GENERATED_BODY()

public:
	FCompositingMaterial Material;
};
