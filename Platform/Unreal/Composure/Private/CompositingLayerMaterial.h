// A layer drawn through a compositing material that is a post-process material, as the renderer
// draws a view's (PostProcessMaterialStandIn.h): the pass's overrides first, else the material's
// defaults, see-through where it reads outside the layer. Any other material leaves the layer.
#pragma once

#include "CompositingElements/CompositingMaterialPass.h"

namespace UE::StandIn::Compositing
{
	void DrawThroughPostProcessMaterial(const FCompositingMaterial& Material, TArray<FColor>& Pixels, FIntPoint Size);
}
