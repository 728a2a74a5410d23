/*
 * Answers what callers ask of the running RHI: its name and vendor, its native handles, a
 * texture's Vulkan image and memory, and how much work was counted. GDynamicRHI points at one
 * static object, which GetIVulkanDynamicRHI hands out as the Vulkan interface only while the
 * scripted name is Vulkan. Identity and counters are process-wide, each built on first use.
 * Staging surfaces are mapped and unmapped on the render thread in pairs, or MappedSurfaces does
 * not return to its earlier value.
 */
#include "DynamicRHI.h"

#include "IVulkanDynamicRHI.h"
#include "VulkanResources.h"

#include "RHIStandInCounts.h"
#include "RenderingThread.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>

namespace
{
	// Every texture of the stand-in RHI is a Vulkan texture.
	class FStandInVulkanDynamicRHI final : public IVulkanDynamicRHI
	{
	public:
		VkImage RHIGetVkImage(FRHITexture* InTexture) const override
		{
			return InTexture ? static_cast<FVulkanTexture*>(InTexture)->Image : nullptr;
		}

		// The same address as RHIGetNativeDevice gives, so the two compare equal; the const_cast
		// is needed because that method is not const.
		VkDevice RHIGetVkDevice() const override { return static_cast<VkDevice>(const_cast<FStandInVulkanDynamicRHI*>(this)->RHIGetNativeDevice()); }

		FVulkanRHIAllocationInfo RHIGetAllocationInfo(FRHITexture* InTexture) const override
		{
			// A texture reference is followed to its target first; a null texture and a reference
			// to nothing both end in the empty info.
			const FVulkanTexture* Texture = InTexture ? static_cast<FVulkanTexture*>(InTexture->GetReferencedTexture()) : nullptr;
			if (!Texture) return {};
			return {Texture->GetAllocationHandle(), Texture->GetAllocationOffset(), Texture->GetMemorySize()};
		}

		void* RHIGetVkDeviceProcAddr(const char* InName) const override
		{
			// Null for every other name, so a caller tests the result before calling it. InName
			// itself must not be null, as strcmp reads it.
			return std::strcmp(InName, "vkGetMemoryFdKHR") == 0 ? reinterpret_cast<void*>(&UE::StandIn::GetMemoryFdKHR) : nullptr;
		}
	};
	FStandInVulkanDynamicRHI StandInDynamicRHI;

	// Mutex guards Name, whose characters are replaced on a write; VendorId is atomic because the
	// device tests read it without the lock.
	struct FStandInRHIIdentity
	{
		std::mutex Mutex;
		FString Name = TEXT("Vulkan");
		std::atomic<uint32> VendorId{UE::StandIn::AMDVendorId};
	};
	FStandInRHIIdentity& StandInRHIIdentity()
	{
		static FStandInRHIIdentity Identity;
		return Identity;
	}
	// Distinct addresses stand for the graphics API's objects.
	uint8 StandInNativeObjects[3];
}

FDynamicRHI* GDynamicRHI = &StandInDynamicRHI;

UE::StandIn::FRHICounters& UE::StandIn::RHICounters()
{
	static FRHICounters Counters;
	return Counters;
}

UE::StandIn::FRHICounts UE::StandIn::GetRHICounts()
{
	// Each counter is loaded on its own, so counts taken while other threads work need not belong
	// to one moment. A new counter needs a line here as well as a field in both structs.
	const FRHICounters& Counters = RHICounters();
	FRHICounts Counts;
	Counts.Draws = Counters.Draws.load();
	Counts.Copies = Counters.Copies.load();
	Counts.Maps = Counters.Maps.load();
	Counts.Unmaps = Counters.Unmaps.load();
	Counts.LiveTextures = Counters.LiveTextures.load();
	Counts.MappedSurfaces = Counters.MappedSurfaces.load();
	Counts.ReadbackCopies = Counters.ReadbackCopies.load();
	Counts.GPUFlushes = Counters.GPUFlushes.load();
	Counts.LockedReadbacks = Counters.LockedReadbacks.load();
	Counts.Transitions = Counters.Transitions.load();
	return Counts;
}

void FDynamicRHI::RHIMapStagingSurface_RenderThread(FRHICommandListImmediate&, FRHITexture* Texture, uint32, void*, void*& OutData, int32& OutWidth, int32& OutHeight)
{
	check(IsInRenderingThread());
	checkf(Texture && EnumHasAnyFlags(Texture->GetDesc().Flags, ETextureCreateFlags::CPUReadback), TEXT("Only CPU-readback textures are staging surfaces"));
	UE::StandIn::FRHICounters& Counters = UE::StandIn::RHICounters();
	++Counters.Maps;
	++Counters.MappedSurfaces;
	// A staging surface is mapped for reading: the view does not stop its sharing.
	OutData = const_cast<uint8*>(Texture->GetStandInReadOnlyData());
	OutWidth = Texture->GetDesc().Extent.X;
	OutHeight = Texture->GetDesc().Extent.Y;
}

void FDynamicRHI::RHIUnmapStagingSurface_RenderThread(FRHICommandListImmediate&, FRHITexture* Texture, uint32)
{
	check(IsInRenderingThread());
	check(Texture);
	UE::StandIn::FRHICounters& Counters = UE::StandIn::RHICounters();
	++Counters.Unmaps;
	--Counters.MappedSurfaces;
}

const TCHAR* FDynamicRHI::GetName()
{
	FStandInRHIIdentity& Identity = StandInRHIIdentity();
	std::lock_guard Lock(Identity.Mutex);
	// The pointer is into Name's own buffer, which the next SetRHIIdentity may replace.
	return *Identity.Name;
}

void* FDynamicRHI::RHIGetNativeDevice() { return &StandInNativeObjects[0]; }
void* FDynamicRHI::RHIGetNativeInstance() { return &StandInNativeObjects[1]; }
void* FDynamicRHI::RHIGetNativePhysicalDevice() { return &StandInNativeObjects[2]; }

IVulkanDynamicRHI* GetIVulkanDynamicRHI()
{
	// Checked before the downcast, so a test that scripts another name stops here.
	checkf(FString(GDynamicRHI->GetName()).Equals(TEXT("Vulkan"), ESearchCase::IgnoreCase), TEXT("The running RHI is not the Vulkan one"));
	return static_cast<IVulkanDynamicRHI*>(GDynamicRHI);
}

bool IsRHIDeviceAMD() { return StandInRHIIdentity().VendorId == UE::StandIn::AMDVendorId; }
bool IsRHIDeviceNVIDIA() { return StandInRHIIdentity().VendorId == UE::StandIn::NVIDIAVendorId; }

void UE::StandIn::SetRHIIdentity(const TCHAR* Name, uint32 VendorId)
{
	FStandInRHIIdentity& Identity = StandInRHIIdentity();
	std::lock_guard Lock(Identity.Mutex);
	Identity.Name = Name ? Name : TEXT("Vulkan");
	// With a null Name the given VendorId is ignored.
	Identity.VendorId = Name ? VendorId : AMDVendorId;
}
