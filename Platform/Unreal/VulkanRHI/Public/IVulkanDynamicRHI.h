// IVulkanDynamicRHI: the Vulkan RHI's public face, through which code outside the RHI reaches
// the Vulkan objects behind RHI resources.
#pragma once

#include "DynamicRHI.h"

typedef struct VkImage_T* VkImage;

struct RHI_API IVulkanDynamicRHI : public FDynamicRHI
{
	// The image behind the texture.
	virtual VkImage RHIGetVkImage(FRHITexture* InTexture) const = 0;
};

// The running RHI, which must be the Vulkan one.
RHI_API IVulkanDynamicRHI* GetIVulkanDynamicRHI();
