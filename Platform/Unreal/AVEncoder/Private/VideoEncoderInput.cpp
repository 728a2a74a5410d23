/*
 * Keeps a pool of encoder input frames and the textures set on them. ObtainInputFrame hands out a
 * frame whose reference count is zero, or creates one while the limit allows; Release lowers the
 * count so that the frame can be handed out again. The texture outlasts that: its release callback
 * runs at the next SetTexture, at ReleaseTexture or when the input is destroyed.
 */
#include "VideoEncoderInput.h"

namespace AVEncoder
{
#if PLATFORM_WINDOWS
	void FVideoEncoderInputFrame::SetTexture(ID3D11Texture2D* InTexture, FReleaseD3D11TextureCallback InOnReleaseTexture)
	{
		check(Format == EVideoFrameFormat::D3D11_R8G8B8A8_UNORM);
		ReleaseTexture();
		Texture = InTexture;
		// The lambda keeps its own copy of the handle, as ReleaseTexture clears Texture before it
		// calls back.
		OnReleaseTexture = [InTexture, Callback = MoveTemp(InOnReleaseTexture)]() { if (Callback) Callback(InTexture); };
	}

	void FVideoEncoderInputFrame::SetTexture(ID3D12Resource* InTexture, FReleaseD3D12TextureCallback InOnReleaseTexture)
	{
		check(Format == EVideoFrameFormat::D3D12_R8G8B8A8_UNORM);
		ReleaseTexture();
		Texture = InTexture;
		OnReleaseTexture = [InTexture, Callback = MoveTemp(InOnReleaseTexture)]() { if (Callback) Callback(InTexture); };
	}
#endif

	void FVideoEncoderInputFrame::SetTexture(VkImage InTexture, FReleaseVulkanTextureCallback InOnReleaseTexture)
	{
		check(Format == EVideoFrameFormat::VULKAN_R8G8B8A8_UNORM);
		ReleaseTexture();
		Texture = InTexture;
		OnReleaseTexture = [InTexture, Callback = MoveTemp(InOnReleaseTexture)]() { if (Callback) Callback(InTexture); };
	}

	void FVideoEncoderInputFrame::SetTexture(CUarray InTexture, EUnderlyingRHI InUnderlyingRHI, void* InSharedHandle, FReleaseCUDATextureCallback InOnReleaseTexture)
	{
		check(Format == EVideoFrameFormat::CUDA_R8G8B8A8_UNORM);
		// Must come before the new values are stored, since it clears UnderlyingRHI and
		// SharedHandle as well as the texture.
		ReleaseTexture();
		Texture = InTexture;
		UnderlyingRHI = InUnderlyingRHI;
		SharedHandle = InSharedHandle;
		OnReleaseTexture = [InTexture, Callback = MoveTemp(InOnReleaseTexture)]() { if (Callback) Callback(InTexture); };
	}

	void FVideoEncoderInputFrame::Release() const
	{
		// At zero the frame is free for ObtainInputFrame; more releases than references trip the
		// check.
		const int32 Remaining = --NumReferences;
		check(Remaining >= 0);
	}

	void FVideoEncoderInputFrame::ReleaseTexture()
	{
		// The callback is moved out and the fields are cleared before it runs, so it runs once per
		// texture and finds the frame already empty.
		TFunction<void()> Callback = MoveTemp(OnReleaseTexture);
		OnReleaseTexture = nullptr;
		Texture = nullptr;
		UnderlyingRHI = EUnderlyingRHI::Undefined;
		SharedHandle = nullptr;
		if (Callback) Callback();
	}

	TSharedPtr<FVideoEncoderInput> FVideoEncoderInput::CreateForD3D11(void* InApplicationD3D11Device, bool, bool)
	{
		if (!InApplicationD3D11Device) return nullptr;
		return MakeShareable(new FVideoEncoderInput(EVideoFrameFormat::D3D11_R8G8B8A8_UNORM, InApplicationD3D11Device));
	}

	TSharedPtr<FVideoEncoderInput> FVideoEncoderInput::CreateForD3D12(void* InApplicationD3D12Device, bool, bool)
	{
		if (!InApplicationD3D12Device) return nullptr;
		return MakeShareable(new FVideoEncoderInput(EVideoFrameFormat::D3D12_R8G8B8A8_UNORM, InApplicationD3D12Device));
	}

	TSharedPtr<FVideoEncoderInput> FVideoEncoderInput::CreateForVulkan(void* InApplicationVulkanInstance, void* InApplicationVulkanPhysicalDevice, void* InApplicationVulkanDevice, bool)
	{
		// All three handles are required, though just the device is passed on.
		if (!InApplicationVulkanInstance || !InApplicationVulkanPhysicalDevice || !InApplicationVulkanDevice) return nullptr;
		return MakeShareable(new FVideoEncoderInput(EVideoFrameFormat::VULKAN_R8G8B8A8_UNORM, InApplicationVulkanDevice));
	}

	TSharedPtr<FVideoEncoderInput> FVideoEncoderInput::CreateForCUDA(void* InApplicationContext, bool)
	{
		if (!InApplicationContext) return nullptr;
		return MakeShareable(new FVideoEncoderInput(EVideoFrameFormat::CUDA_R8G8B8A8_UNORM, InApplicationContext));
	}

	FVideoEncoderInput::~FVideoEncoderInput()
	{
		// Covers frames still held elsewhere too: their shared pointers keep them alive, but
		// without a texture.
		for (const TSharedPtr<FVideoEncoderInputFrame>& Frame : Frames) Frame->ReleaseTexture();
	}

	void FVideoEncoderInput::SetMaxNumBuffers(uint32 InMaxNumBuffers)
	{
		std::lock_guard Lock(Mutex);
		// A lower limit stops new frames but removes none of those already made.
		MaxNumBuffers = InMaxNumBuffers;
	}

	TSharedPtr<FVideoEncoderInputFrame> FVideoEncoderInput::ObtainInputFrame()
	{
		std::lock_guard Lock(Mutex);
		for (const TSharedPtr<FVideoEncoderInputFrame>& Frame : Frames)
		{
			// Set anew for each frame, because a failed exchange overwrites it with the count it
			// found. The exchange claims a frame in one step, as Release lowers the count without
			// taking the mutex.
			int32 Free = 0;
			if (Frame->NumReferences.compare_exchange_strong(Free, 1)) return Frame;
		}
		// With a limit of 3 and three frames in use, the caller gets null until one is released.
		if (Frames.size() >= MaxNumBuffers) return nullptr;
		TSharedPtr<FVideoEncoderInputFrame> Frame = MakeShareable(new FVideoEncoderInputFrame(Format));
		Frame->NumReferences = 1;
		Frames.push_back(Frame);
		return Frame;
	}

	int32 FVideoEncoderInput::GetNumFramesCreated() const
	{
		std::lock_guard Lock(Mutex);
		return static_cast<int32>(Frames.size());
	}
}
