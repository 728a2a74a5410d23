// The Vulkan RHI's resources: every texture of the stand-in RHI is a Vulkan texture, whose
// image is an opaque handle (the texture's native resource). Each texture's memory is an
// allocation of its own, at a fixed offset inside it as if other resources came first; the
// memory can be exported as an opaque file descriptor of the allocation's size.
#pragma once

#include "RHIResources.h"
#include "VulkanThirdParty.h"

namespace UE::StandIn
{
	// The device's vkGetMemoryFdKHR.
	VkResult GetMemoryFdKHR(VkDevice Device, const VkMemoryGetFdInfoKHR* Info, int* OutFd);
}

class RHI_API FVulkanTexture : public FRHITexture
{
public:
	explicit FVulkanTexture(const FRHITextureCreateDesc& InDesc);
	~FVulkanTexture() override;

	VkDeviceMemory GetAllocationHandle() const { return reinterpret_cast<VkDeviceMemory>(const_cast<FVulkanTexture*>(this)); }
	uint64 GetAllocationOffset() const { return AllocationOffset; }
	uint64 GetMemorySize() const;

	VkImage Image;

	static constexpr uint64 AllocationOffset = 4096;
};
