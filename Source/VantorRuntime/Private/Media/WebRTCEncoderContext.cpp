/*
 * Lends out encoder input frames, each paired with a texture that a picture can be copied into.
 * The constructor makes an encoder input to suit the RHI and GPU vendor. ObtainCapturerInput takes
 * a frame from it and finds its texture in a table, or creates one, gives its native handle to the
 * frame and stores it. A release callback passed along with the handle removes the entry. The
 * table has its own lock and callbacks hold it weakly, so one that comes after the context has
 * gone leaves it alone.
 */
#include "Media/WebRTCEncoderContext.h"

#include "CudaModule.h"
#include "DynamicRHI.h"
#include "IVulkanDynamicRHI.h"
#include "Modules/ModuleManager.h"
#include "RHI.h"
#include "VantorLog.h"

#if !PLATFORM_WINDOWS
#include <unistd.h>
#endif

namespace Vantor::WebRTC
{
	namespace
	{
		bool IsWebRTCRHI(const TCHAR* Wanted)
		{
			return FString(GDynamicRHI->GetName()).Equals(Wanted, ESearchCase::IgnoreCase);
		}
	}

	FAVEncoderContext::FAVEncoderContext(int32 InWidth, int32 InHeight)
		: Width(InWidth), Height(InHeight), FrameTextures(MakeShared<FFrameTextureTable>())
	{
		// This stays null on an unsupported device; ObtainCapturerInput then logs an error and
		// returns an empty result.
		EncoderInput = CreateVideoEncoderInput();
		if (EncoderInput) EncoderInput->SetMaxNumBuffers(3);
	}

	FAVEncoderContext::~FAVEncoderContext()
	{
		{
			// The lock is given back before the encoder input goes, because letting the input go
			// may run release callbacks that take it. They find no entry left, and removing a
			// missing key does nothing.
			FScopeLock Lock(&FrameTextures->Lock);
			FrameTextures->Textures.Empty();
		}
		EncoderInput.Reset();
	}

	int32 FAVEncoderContext::GetNumFrameTextures() const
	{
		FScopeLock Lock(&FrameTextures->Lock);
		return FrameTextures->Textures.Num();
	}

	// The caller has to release the frame it gets. On failure the result is empty and there is
	// nothing to release.
	FAVEncoderContext::FCapturerInput FAVEncoderContext::ObtainCapturerInput()
	{
		if (!EncoderInput)
		{
			UE_LOG(VantorLog, Error, TEXT("VideoEncoderInput is nullptr cannot capture a frame."));
			return {};
		}
		TSharedPtr<AVEncoder::FVideoEncoderInputFrame> Frame = EncoderInput->ObtainInputFrame();
		if (!Frame) return {};
		{
			FScopeLock Lock(&FrameTextures->Lock);
			// The key is the frame's address, so a frame the encoder hands out again keeps the
			// texture it was given the first time.
			if (const FTextureRHIRef* Stored = FrameTextures->Textures.Find(Frame.Get())) return {Frame, *Stored};
		}
		FTextureRHIRef Texture;
		if (IsWebRTCRHI(TEXT("Vulkan")))
		{
			// These branches have to match CreateVideoEncoderInput: an input made for Vulkan takes
			// a VkImage, one made for CUDA takes a CUDA array.
			if (IsRHIDeviceAMD()) Texture = SetBackbufferTexturePureVulkan(Frame);
			else if (IsRHIDeviceNVIDIA()) Texture = SetBackbufferTextureCUDAVulkan(Frame);
			else
			{
				UE_LOG(VantorLog, Error, TEXT("Pixel Streaming only supports AMD and NVIDIA devices, this device is neither of those."));
			}
		}
#if PLATFORM_WINDOWS
		else if (IsWebRTCRHI(TEXT("D3D11"))) Texture = SetBackbufferTextureDX11(Frame);
		else if (IsWebRTCRHI(TEXT("D3D12"))) Texture = SetBackbufferTextureDX12(Frame);
#endif
		else UE_LOG(VantorLog, Error, TEXT("Pixel Streaming does not support this RHI - %s"), GDynamicRHI->GetName());
		if (!Texture)
		{
			// Without a texture the frame cannot be filled, so it goes back to the encoder input
			// instead of staying taken.
			Frame->Release();
			return {};
		}
		return {Frame, Texture};
	}

	TSharedPtr<AVEncoder::FVideoEncoderInput> FAVEncoderContext::CreateVideoEncoderInput() const
	{
		if (!GDynamicRHI)
		{
			UE_LOG(VantorLog, Error, TEXT("GDynamicRHI not valid for some reason."));
			return nullptr;
		}
		if (IsWebRTCRHI(TEXT("Vulkan")) && IsRHIDeviceAMD())
		{
			return AVEncoder::FVideoEncoderInput::CreateForVulkan(GDynamicRHI->RHIGetNativeInstance(), GDynamicRHI->RHIGetNativePhysicalDevice(), GDynamicRHI->RHIGetNativeDevice(), true);
		}
		if (IsWebRTCRHI(TEXT("Vulkan")) && IsRHIDeviceNVIDIA())
		{
			// GetModuleChecked asserts on a missing module, hence the test.
			// SetBackbufferTextureCUDAVulkan relies on it as well, since it is reached only with a
			// valid encoder input.
			if (FModuleManager::Get().IsModuleLoaded(TEXT("CUDA")))
			{
				return AVEncoder::FVideoEncoderInput::CreateForCUDA(FModuleManager::GetModuleChecked<FCUDAModule>(TEXT("CUDA")).GetCudaContext(), true);
			}
			UE_LOG(VantorLog, Error, TEXT("CUDA module is not loaded!"));
			return nullptr;
		}
#if PLATFORM_WINDOWS
		if (IsWebRTCRHI(TEXT("D3D11"))) return AVEncoder::FVideoEncoderInput::CreateForD3D11(GDynamicRHI->RHIGetNativeDevice(), true, IsRHIDeviceAMD());
		if (IsWebRTCRHI(TEXT("D3D12"))) return AVEncoder::FVideoEncoderInput::CreateForD3D12(GDynamicRHI->RHIGetNativeDevice(), true, IsRHIDeviceNVIDIA());
#endif
		UE_LOG(VantorLog, Error, TEXT("Current RHI %s is not supported in Pixel Streaming"), GDynamicRHI->GetName());
		return nullptr;
	}

	// The format has four channels of eight bits, which the CUDA array description further down
	// repeats; the two must change together.
	FTextureRHIRef FAVEncoderContext::CreateCaptureTexture(ETextureCreateFlags Flags, ERHIAccess InitialState) const
	{
		return RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("VideoCapturerBackBuffer"), Width, Height, PF_B8G8R8A8)
				.SetFlags(Flags)
				.SetClearValue(FClearValueBinding::None)
				.SetInitialState(InitialState));
	}

	void FAVEncoderContext::AddFrameTexture(AVEncoder::FVideoEncoderInputFrame* Frame, const FTextureRHIRef& Texture)
	{
		FScopeLock Lock(&FrameTextures->Lock);
		FrameTextures->Textures.Add(Frame, Texture);
	}

	// The frame stores this callback, so a shared pointer to the frame in it would keep the frame
	// alive for ever. The raw address is used as a key and not dereferenced.
	TFunction<void()> FAVEncoderContext::MakeReleaseCallback(AVEncoder::FVideoEncoderInputFrame* Frame) const
	{
		return [WeakTable = TWeakPtr<FFrameTextureTable>(FrameTextures), Frame]() {
			if (TSharedPtr<FFrameTextureTable> Table = WeakTable.Pin())
			{
				FScopeLock Lock(&Table->Lock);
				Table->Textures.Remove(Frame);
			}
		};
	}

#if PLATFORM_WINDOWS
	FTextureRHIRef FAVEncoderContext::SetBackbufferTextureDX11(const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& Frame)
	{
		FTextureRHIRef Texture = CreateCaptureTexture(ETextureCreateFlags::Shared | ETextureCreateFlags::RenderTargetable, ERHIAccess::CopyDest);
		Frame->SetTexture(static_cast<ID3D11Texture2D*>(Texture->GetNativeResource()), [Release = MakeReleaseCallback(Frame.Get())](ID3D11Texture2D*) { Release(); });
		// The frame has just the native pointer. The table's reference keeps the texture alive
		// until the release callback removes it.
		AddFrameTexture(Frame.Get(), Texture);
		return Texture;
	}

	FTextureRHIRef FAVEncoderContext::SetBackbufferTextureDX12(const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& Frame)
	{
		FTextureRHIRef Texture = CreateCaptureTexture(ETextureCreateFlags::Shared | ETextureCreateFlags::RenderTargetable, ERHIAccess::CopyDest);
		Frame->SetTexture(static_cast<ID3D12Resource*>(Texture->GetNativeResource()), [Release = MakeReleaseCallback(Frame.Get())](ID3D12Resource*) { Release(); });
		AddFrameTexture(Frame.Get(), Texture);
		return Texture;
	}

#endif

	// No import is needed here: the encoder input works on the same Vulkan device, so the VkImage
	// is handed over directly.
	FTextureRHIRef FAVEncoderContext::SetBackbufferTexturePureVulkan(const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& Frame)
	{
		FTextureRHIRef Texture = CreateCaptureTexture(ETextureCreateFlags::Shared | ETextureCreateFlags::RenderTargetable | ETextureCreateFlags::UAV, ERHIAccess::Present);
		Frame->SetTexture(GetIVulkanDynamicRHI()->RHIGetVkImage(Texture.GetReference()), [Release = MakeReleaseCallback(Frame.Get())](VkImage) { Release(); });
		AddFrameTexture(Frame.Get(), Texture);
		return Texture;
	}

	// Exports the Vulkan memory behind the texture, imports it into CUDA and gives the encoder a
	// CUDA array over that same memory, so no pixels are copied between the two. Each step needs
	// the result of the one before: allocation, handle, external memory, mipmapped array, level 0.
	FTextureRHIRef FAVEncoderContext::SetBackbufferTextureCUDAVulkan(const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& Frame)
	{
		FTextureRHIRef Texture = CreateCaptureTexture(ETextureCreateFlags::Shared | ETextureCreateFlags::RenderTargetable | ETextureCreateFlags::UAV, ERHIAccess::Present);
		IVulkanDynamicRHI* VulkanRHI = GetIVulkanDynamicRHI();
		const FVulkanRHIAllocationInfo Allocation = VulkanRHI->RHIGetAllocationInfo(Texture.GetReference());
		VkDevice Device = VulkanRHI->RHIGetVkDevice();
		CUDA_EXTERNAL_MEMORY_HANDLE_DESC MemoryDesc = {};
		void* SharedHandle = nullptr;
#if PLATFORM_WINDOWS
		// Version 6.2 is Windows 8. From there on an NT handle is exported, before it a KMT
		// handle, and the type given to CUDA below must name the same kind.
		const bool bWindows8OrLater = FPlatformMisc::VerifyWindowsVersion(6, 2);
		VkMemoryGetWin32HandleInfoKHR MemoryGetHandleInfoKHR = {VK_STRUCTURE_TYPE_MEMORY_GET_WIN32_HANDLE_INFO_KHR, nullptr, Allocation.Handle,
			bWindows8OrLater ? VK_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_WIN32_BIT : VK_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_WIN32_KMT_BIT};
		// An extension function, so its address is asked of the device.
		PFN_vkGetMemoryWin32HandleKHR GetMemoryWin32HandleKHR = reinterpret_cast<PFN_vkGetMemoryWin32HandleKHR>(VulkanRHI->RHIGetVkDeviceProcAddr("vkGetMemoryWin32HandleKHR"));
		HANDLE Handle = nullptr;
		VERIFYVULKANRESULT(GetMemoryWin32HandleKHR(Device, &MemoryGetHandleInfoKHR, &Handle));
		MemoryDesc.type = bWindows8OrLater ? CU_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_WIN32 : CU_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_WIN32_KMT;
		MemoryDesc.handle.win32.handle = Handle;
		// An NT handle is a reference that has to be closed at some point, so it is passed on with
		// the frame. A KMT handle is not, and SharedHandle stays null.
		if (bWindows8OrLater) SharedHandle = Handle;
#else
		// The same export as an opaque file descriptor, which CUDA owns once it has imported it.
		VkMemoryGetFdInfoKHR MemoryGetFdInfoKHR = {VK_STRUCTURE_TYPE_MEMORY_GET_FD_INFO_KHR, nullptr, Allocation.Handle, VK_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_FD_BIT};
		PFN_vkGetMemoryFdKHR GetMemoryFdKHR = reinterpret_cast<PFN_vkGetMemoryFdKHR>(VulkanRHI->RHIGetVkDeviceProcAddr("vkGetMemoryFdKHR"));
		int Fd = -1;
		VERIFYVULKANRESULT(GetMemoryFdKHR(Device, &MemoryGetFdInfoKHR, &Fd));
		MemoryDesc.type = CU_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_FD;
		MemoryDesc.handle.fd = Fd;
#endif
		// The handle stands for the whole allocation, in which the texture may start further on.
		// With an offset of 4096 and a size of 8192, the import spans 12288 bytes and the array
		// below starts at byte 4096.
		MemoryDesc.size = Allocation.Offset + Allocation.Size;

		FCUDAModule& CUDAModule = FModuleManager::GetModuleChecked<FCUDAModule>(TEXT("CUDA"));
		// Copied: the release may come after the module has stopped.
		const CUDA_DRIVER_API_FUNCTION_LIST CUDA = *CUDAModule.DriverAPI();
		const CUcontext Context = CUDAModule.GetCudaContext();
		// CUDA calls act on the context current on the calling thread; the pop further down gives
		// the thread back the one it had.
		CUDA.cuCtxPushCurrent(Context);
		CUexternalMemory MappedExternalMemory = nullptr;
		CUresult Result = CUDA.cuImportExternalMemory(&MappedExternalMemory, &MemoryDesc);
		if (Result != CUDA_SUCCESS)
		{
			UE_LOG(VantorLog, Error, TEXT("Failed to import external memory from vulkan error: %d"), Result);
#if !PLATFORM_WINDOWS
			// Not imported: the descriptor is still this process's.
			::close(Fd);
#endif
		}
		CUDA_EXTERNAL_MEMORY_MIPMAPPED_ARRAY_DESC MipmapDesc = {};
		MipmapDesc.offset = Allocation.Offset;
		MipmapDesc.arrayDesc.Width = Width;
		MipmapDesc.arrayDesc.Height = Height;
		// A depth of 0 makes this a two-dimensional array. Width and height count elements of four
		// bytes, not bytes.
		MipmapDesc.arrayDesc.Depth = 0;
		MipmapDesc.arrayDesc.Format = CU_AD_FORMAT_UNSIGNED_INT8;
		MipmapDesc.arrayDesc.NumChannels = 4;
		MipmapDesc.arrayDesc.Flags = CUDA_ARRAY3D_SURFACE_LDST | CUDA_ARRAY3D_COLOR_ATTACHMENT;
		MipmapDesc.numLevels = 1;
		// The handles start as null so that the release callback can tell which of them were made.
		CUmipmappedArray MappedMipArray = nullptr;
		Result = CUDA.cuExternalMemoryGetMappedMipmappedArray(&MappedMipArray, MappedExternalMemory, &MipmapDesc);
		if (Result != CUDA_SUCCESS) UE_LOG(VantorLog, Error, TEXT("Failed to bind mipmappedArray error: %d"), Result);
		CUarray MappedArray = nullptr;
		Result = CUDA.cuMipmappedArrayGetLevel(&MappedArray, MappedMipArray, 0);
		if (Result != CUDA_SUCCESS) UE_LOG(VantorLog, Error, TEXT("Failed to bind to mip 0."));
		CUDA.cuCtxPopCurrent(nullptr);

		Frame->SetTexture(MappedArray, AVEncoder::EUnderlyingRHI::Vulkan, SharedHandle,
			[Release = MakeReleaseCallback(Frame.Get()), CUDA, Context, MappedArray, MappedMipArray, MappedExternalMemory](CUarray) {
				// The callback may come on a thread where this context is not current.
				CUDA.cuCtxPushCurrent(Context);
				// Taken down in reverse order of making: the level, the mipmapped array, then the
				// memory they lie in.
				if (MappedArray)
				{
					const CUresult Destroyed = CUDA.cuArrayDestroy(MappedArray);
					if (Destroyed != CUDA_SUCCESS) UE_LOG(VantorLog, Error, TEXT("Failed to destroy mappedArray: %d"), Destroyed);
				}
				if (MappedMipArray)
				{
					const CUresult Destroyed = CUDA.cuMipmappedArrayDestroy(MappedMipArray);
					if (Destroyed != CUDA_SUCCESS) UE_LOG(VantorLog, Error, TEXT("Failed to destroy mappedMipArray: %d"), Destroyed);
				}
				if (MappedExternalMemory)
				{
					const CUresult Destroyed = CUDA.cuDestroyExternalMemory(MappedExternalMemory);
					if (Destroyed != CUDA_SUCCESS) UE_LOG(VantorLog, Error, TEXT("Failed to destroy mappedExternalMemoryArray: %d"), Destroyed);
				}
				CUDA.cuCtxPopCurrent(nullptr);
				// Comes last, because it drops the table's reference to the texture whose memory
				// the CUDA objects were mapped on.
				Release();
			});
		AddFrameTexture(Frame.Get(), Texture);
		return Texture;
	}
}
