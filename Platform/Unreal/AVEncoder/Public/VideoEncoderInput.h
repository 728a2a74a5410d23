// AVEncoder's encoder input: a pool of input frames over one device. A frame obtained from the
// pool is in use until its last reference is released; the texture handed to a frame stays with
// it, and its release callback runs when the input lets go of the frame (on destruction).
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"

#include <atomic>
#include <mutex>
#include <vector>

// The graphics APIs' objects, only ever seen as opaque handles.
#if PLATFORM_WINDOWS
struct ID3D11Texture2D;
struct ID3D12Resource;
#endif
typedef struct VkImage_T* VkImage;
typedef struct CUarray_st* CUarray;

namespace AVEncoder
{
	enum class EVideoFrameFormat : uint8 { Undefined, D3D11_R8G8B8A8_UNORM, D3D12_R8G8B8A8_UNORM, VULKAN_R8G8B8A8_UNORM, CUDA_R8G8B8A8_UNORM };
	// The graphics API whose memory a CUDA array of a frame views.
	enum class EUnderlyingRHI : uint8 { Undefined, D3D11, D3D12, Vulkan };

	class FVideoEncoderInput;

	class AVENCODER_API FVideoEncoderInputFrame
	{
	public:
#if PLATFORM_WINDOWS
		using FReleaseD3D11TextureCallback = TFunction<void(ID3D11Texture2D*)>;
		using FReleaseD3D12TextureCallback = TFunction<void(ID3D12Resource*)>;
#endif
		using FReleaseVulkanTextureCallback = TFunction<void(VkImage)>;
		using FReleaseCUDATextureCallback = TFunction<void(CUarray)>;

		void SetTimestampUs(int64 InTimestampUs) { TimestampUs = InTimestampUs; }
		int64 GetTimestampUs() const { return TimestampUs; }
		void SetWidth(uint32 InWidth) { Width = InWidth; }
		void SetHeight(uint32 InHeight) { Height = InHeight; }
		uint32 GetWidth() const { return Width; }
		uint32 GetHeight() const { return Height; }

#if PLATFORM_WINDOWS
		void SetTexture(ID3D11Texture2D* InTexture, FReleaseD3D11TextureCallback InOnReleaseTexture);
		void SetTexture(ID3D12Resource* InTexture, FReleaseD3D12TextureCallback InOnReleaseTexture);
#endif
		void SetTexture(VkImage InTexture, FReleaseVulkanTextureCallback InOnReleaseTexture);
		// SharedHandle: the graphics API's handle of the memory the array views, when it has one.
		void SetTexture(CUarray InTexture, EUnderlyingRHI UnderlyingRHI, void* SharedHandle, FReleaseCUDATextureCallback InOnReleaseTexture);
		EUnderlyingRHI GetUnderlyingRHI() const { return UnderlyingRHI; }
		void* GetSharedHandle() const { return SharedHandle; }
		void* GetTexture() const { return Texture; }

		// One more user of the frame; Release gives the frame back to the pool with the last one.
		void Obtain() const { ++NumReferences; }
		void Release() const;
		bool IsInUse() const { return NumReferences.load() > 0; }

	private:
		friend class FVideoEncoderInput;
		explicit FVideoEncoderInputFrame(EVideoFrameFormat InFormat) : Format(InFormat) {}
		void ReleaseTexture();

		EVideoFrameFormat Format;
		int64 TimestampUs = 0;
		uint32 Width = 0;
		uint32 Height = 0;
		void* Texture = nullptr;
		EUnderlyingRHI UnderlyingRHI = EUnderlyingRHI::Undefined;
		void* SharedHandle = nullptr;
		TFunction<void()> OnReleaseTexture;
		mutable std::atomic<int32> NumReferences{0};
	};

	class AVENCODER_API FVideoEncoderInput
	{
	public:
		static TSharedPtr<FVideoEncoderInput> CreateForD3D11(void* InApplicationD3D11Device, bool bIsResizable, bool bIsShared);
		static TSharedPtr<FVideoEncoderInput> CreateForD3D12(void* InApplicationD3D12Device, bool bIsResizable, bool bIsShared);
		static TSharedPtr<FVideoEncoderInput> CreateForVulkan(void* InApplicationVulkanInstance, void* InApplicationVulkanPhysicalDevice, void* InApplicationVulkanDevice, bool bIsResizable);
		// Frames that are CUDA arrays in the application's CUDA context.
		static TSharedPtr<FVideoEncoderInput> CreateForCUDA(void* InApplicationContext, bool bIsResizable);

		// Runs the release callback of every frame's texture.
		~FVideoEncoderInput();

		EVideoFrameFormat GetFrameFormat() const { return Format; }
		void* GetDevice() const { return Device; }
		void SetMaxNumBuffers(uint32 InMaxNumBuffers);
		// A free frame, already obtained once; null when the limit of frames is in use.
		TSharedPtr<FVideoEncoderInputFrame> ObtainInputFrame();
		int32 GetNumFramesCreated() const;

	private:
		FVideoEncoderInput(EVideoFrameFormat InFormat, void* InDevice) : Format(InFormat), Device(InDevice) {}

		EVideoFrameFormat Format;
		void* Device;
		mutable std::mutex Mutex;
		uint32 MaxNumBuffers = 3;
		std::vector<TSharedPtr<FVideoEncoderInputFrame>> Frames;
	};
}
