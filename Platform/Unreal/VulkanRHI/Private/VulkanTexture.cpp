#include "VulkanResources.h"

#include "IVulkanDynamicRHI.h"
#include "Logging/LogMacros.h"

#include <sys/mman.h>
#include <unistd.h>

#include <mutex>
#include <set>

DEFINE_LOG_CATEGORY_STATIC(LogVulkanRHI, Log, All);

namespace
{
	// The allocations alive now, so that an export can tell memory from anything else.
	struct FLiveAllocations
	{
		std::mutex Mutex;
		std::set<const FVulkanTexture*> Textures;
	};
	// Never destroyed: textures a process still holds at its exit go after every static.
	FLiveAllocations& LiveAllocations()
	{
		static FLiveAllocations* Allocations = new FLiveAllocations;
		return *Allocations;
	}
}

FVulkanTexture::FVulkanTexture(const FRHITextureCreateDesc& InDesc) : FRHITexture(InDesc), Image(static_cast<VkImage>(GetNativeResource()))
{
	FLiveAllocations& Allocations = LiveAllocations();
	std::lock_guard Lock(Allocations.Mutex);
	Allocations.Textures.insert(this);
}

FVulkanTexture::~FVulkanTexture()
{
	FLiveAllocations& Allocations = LiveAllocations();
	std::lock_guard Lock(Allocations.Mutex);
	Allocations.Textures.erase(this);
}

uint64 FVulkanTexture::GetMemorySize() const
{
	return static_cast<uint64>(GetStandInStride()) * static_cast<uint64>(GetDesc().Extent.Y);
}

namespace UE::StandIn
{
	// vkGetMemoryFdKHR: only memory allocated exportable (a shared texture's) can be exported; the
	// descriptor is a file of the allocation's size, the caller's to close or hand on.
	VkResult GetMemoryFdKHR(VkDevice Device, const VkMemoryGetFdInfoKHR* Info, int* OutFd)
	{
		if (!Info || !OutFd || Info->sType != VK_STRUCTURE_TYPE_MEMORY_GET_FD_INFO_KHR || Device != GetIVulkanDynamicRHI()->RHIGetVkDevice()) return VK_ERROR_UNKNOWN;
		if (Info->handleType != VK_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_FD_BIT) return VK_ERROR_INVALID_EXTERNAL_HANDLE;
		uint64 Size = 0;
		{
			FLiveAllocations& Allocations = LiveAllocations();
			std::lock_guard Lock(Allocations.Mutex);
			const auto Found = Allocations.Textures.find(reinterpret_cast<const FVulkanTexture*>(Info->memory));
			if (Found == Allocations.Textures.end() || !EnumHasAnyFlags((*Found)->GetDesc().Flags, ETextureCreateFlags::Shared)) return VK_ERROR_INVALID_EXTERNAL_HANDLE;
			Size = (*Found)->GetAllocationOffset() + (*Found)->GetMemorySize();
		}
		const int Fd = ::memfd_create("VulkanDeviceMemory", MFD_CLOEXEC);
		if (Fd < 0) return VK_ERROR_OUT_OF_HOST_MEMORY;
		if (::ftruncate(Fd, static_cast<off_t>(Size)) != 0)
		{
			::close(Fd);
			return VK_ERROR_OUT_OF_HOST_MEMORY;
		}
		*OutFd = Fd;
		return VK_SUCCESS;
	}
}

void VulkanRHI::VerifyVulkanResult(VkResult Result, const ANSICHAR* VkFunction, const ANSICHAR* Filename, uint32 Line)
{
	UE_LOG(LogVulkanRHI, Fatal, TEXT("%s failed, VkResult=%d\n at %s:%u"), UTF8_TO_TCHAR(VkFunction), static_cast<int32>(Result), UTF8_TO_TCHAR(Filename), Line);
}
