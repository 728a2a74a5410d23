// IVulkanDynamicRHI: the Vulkan RHI's public face, through which code outside the RHI reaches
// the Vulkan objects behind RHI resources.
#pragma once

#include "DynamicRHI.h"
#include "VulkanThirdParty.h"

// Where a resource's memory lies: the allocation, the resource's offset in it and its size.
struct FVulkanRHIAllocationInfo
{
	VkDeviceMemory Handle = VK_NULL_HANDLE;
	uint64 Offset = 0;
	uint64 Size = 0;
};

struct RHI_API IVulkanDynamicRHI : public FDynamicRHI
{
	// The image behind the texture.
	virtual VkImage RHIGetVkImage(FRHITexture* InTexture) const = 0;
	virtual VkDevice RHIGetVkDevice() const = 0;
	virtual FVulkanRHIAllocationInfo RHIGetAllocationInfo(FRHITexture* InTexture) const = 0;
	// The device's function of that name, as vkGetDeviceProcAddr gives it; null for one it lacks.
	virtual void* RHIGetVkDeviceProcAddr(const char* InName) const = 0;
};

// The running RHI, which must be the Vulkan one.
RHI_API IVulkanDynamicRHI* GetIVulkanDynamicRHI();

namespace VulkanRHI
{
	// A failed Vulkan call is fatal, naming the call and where it was made.
	RHI_API void VerifyVulkanResult(VkResult Result, const ANSICHAR* VkFunction, const ANSICHAR* Filename, uint32 Line);
}

#define VERIFYVULKANRESULT(VkFunction) \
	{ \
		const VkResult ScopedResult = VkFunction; \
		if (ScopedResult != VK_SUCCESS) VulkanRHI::VerifyVulkanResult(ScopedResult, #VkFunction, __FILE__, __LINE__); \
	}
