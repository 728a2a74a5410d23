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

	// "Vulkan" on an AMD device unless a test scripts another RHI.
	virtual const TCHAR* GetName();
	// The graphics API's objects, as opaque handles.
	virtual void* RHIGetNativeDevice();
	virtual void* RHIGetNativeInstance();
	virtual void* RHIGetNativePhysicalDevice();
};

extern RHI_API FDynamicRHI* GDynamicRHI;

RHI_API bool IsRHIDeviceAMD();
RHI_API bool IsRHIDeviceNVIDIA();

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
		int32 ReadbackCopies = 0;
		int32 GPUFlushes = 0;
		// Read-backs and textures locked now.
		int32 LockedReadbacks = 0;
		int32 Transitions = 0;
	};
	RHI_API FRHICounts GetRHICounts();

	// The PCI vendor ids the device tests compare with.
	inline constexpr uint32 AMDVendorId = 0x1002;
	inline constexpr uint32 NVIDIAVendorId = 0x10DE;
	inline constexpr uint32 IntelVendorId = 0x8086;
	// Scripts the running RHI's name and device vendor; null restores "Vulkan" on AMD.
	RHI_API void SetRHIIdentity(const TCHAR* Name, uint32 VendorId);
}
