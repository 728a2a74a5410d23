// The Vulkan RHI's resources: every texture of the stand-in RHI is a Vulkan texture, whose
// image is an opaque handle (the texture's native resource).
#pragma once

#include "RHIResources.h"

typedef struct VkImage_T* VkImage;

class RHI_API FVulkanTexture : public FRHITexture
{
public:
	explicit FVulkanTexture(const FRHITextureCreateDesc& InDesc) : FRHITexture(InDesc), Image(static_cast<VkImage>(GetNativeResource())) {}

	VkImage Image;
};
