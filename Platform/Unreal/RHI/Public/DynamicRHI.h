// FDynamicRHI: the RHI of the running platform, GDynamicRHI. Staging surfaces are mapped for
// the CPU to read on the render thread. The stand-in counts its draws and maps so that tests
// can see work that was not done.
#pragma once

#include "RHIResources.h"

class FRHICommandListImmediate;

class RHI_API FDynamicRHI
{
public:
	virtual ~FDynamicRHI() = default;

	// The surface's memory, its width in texels (its row pitch) and its height.
	virtual void RHIMapStagingSurface_RenderThread(FRHICommandListImmediate& RHICmdList, FRHITexture* Texture, uint32 GPUIndex, void* Fence,
		void*& OutData, int32& OutWidth, int32& OutHeight);
	virtual void RHIUnmapStagingSurface_RenderThread(FRHICommandListImmediate& RHICmdList, FRHITexture* Texture, uint32 GPUIndex);
};

extern RHI_API FDynamicRHI* GDynamicRHI;

namespace UE::StandIn
{
	struct FRHICounts
	{
		int32 Draws = 0;
		int32 Copies = 0;
		int32 Maps = 0;
		int32 Unmaps = 0;
		// Textures alive now, staging surfaces mapped now.
		int32 LiveTextures = 0;
		int32 MappedSurfaces = 0;
	};
	RHI_API FRHICounts GetRHICounts();
}
