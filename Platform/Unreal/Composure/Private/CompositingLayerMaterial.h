// A layer drawn through a compositing material that is a post-process material, as the renderer
// draws a view's (PostProcessMaterialStandIn.h): the pass's overrides first, else the material's
// defaults, see-through where it reads outside the layer. Any other material leaves the layer.
// Each texture parameter reads what PassResult gives for the pass its mapping names, the
// material's default where that is none.
#pragma once

#include "CompositingElements/CompositingMaterialPass.h"
#include "Templates/Function.h"

namespace UE::StandIn::Compositing
{
	void DrawThroughPostProcessMaterial(const FCompositingMaterial& Material, TFunctionRef<UTexture*(FName PassName)> PassResult, TArray<FColor>& Pixels, FIntPoint Size);
}
