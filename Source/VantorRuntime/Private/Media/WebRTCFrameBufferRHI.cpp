/*
 * Turns a filled capture texture into pixels the CPU can read, all inside the constructor, so a
 * constructed frame needs no further GPU work. The RHI's name picks the route: a read-back copy
 * with a full GPU wait on D3D12 and Vulkan, a direct texture lock elsewhere. Both routes leave a
 * pixel pointer and a row pitch counted in pixels, and both are undone by the same unlock.
 */
#include "Media/WebRTCFrameBufferRHI.h"

#include "DynamicRHI.h"
#include "RHICommandList.h"
#include "RHIGPUReadback.h"
#include "RenderingThread.h"

namespace Vantor::WebRTC
{
	FFrameBufferRHI::FFrameBufferRHI(const FTextureRHIRef& InCaptureTexture, const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& InInputFrame,
		const TSharedPtr<AVEncoder::FVideoEncoderInput>& InEncoderInput, TUniquePtr<FRHIGPUTextureReadback> InReadback)
		: CaptureTexture(InCaptureTexture), InputFrame(InInputFrame), EncoderInput(InEncoderInput), Readback(MoveTemp(InReadback))
	{
		check(IsInRenderingThread());
		InputFrame->Obtain();
		FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
		const FString RHIName = GDynamicRHI ? FString(GDynamicRHI->GetName()) : FString();
		if (RHIName.Equals(TEXT("D3D12"), ESearchCase::IgnoreCase) || RHIName.Equals(TEXT("Vulkan"), ESearchCase::IgnoreCase)) ReadTextureDX12(RHICmdList);
		else ReadTexture(RHICmdList);
	}

	FFrameBufferRHI::~FFrameBufferRHI()
	{
		InputFrame->Release();
		UnlockPixels();
	}

	Tessaly::ImageBuffer FFrameBufferRHI::GetImageBuffer() const
	{
		Tessaly::ImageBuffer Image;
		if (!PixelData) return Image;
		Image.Data = const_cast<uint8*>(PixelData);
		Image.Width = static_cast<uint16_t>(CaptureTexture->GetDesc().Extent.X);
		Image.Height = static_cast<uint16_t>(CaptureTexture->GetDesc().Extent.Y);
		// The pitch is kept in pixels and BGRA takes four bytes each, so rows padded to 1984
		// pixels give a stride of 7936 even when the image is 1920 wide.
		Image.Stride = static_cast<uint16_t>(RowPitchInPixels * 4);
		Image.Format = Tessaly::ImageFormat::BGRA;
		return Image;
	}

	TUniquePtr<FRHIGPUTextureReadback> FFrameBufferRHI::TakeReadback()
	{
		// Comes before the move, since UnlockPixels needs the read-back to be still in this
		// object.
		UnlockPixels();
		return MoveTemp(Readback);
	}

	void FFrameBufferRHI::ReadTexture(FRHICommandListImmediate&)
	{
		uint32 Stride = 0;
		PixelData = static_cast<const uint8*>(RHILockTexture2D(CaptureTexture, 0, RLM_ReadOnly, Stride, false));
		RowPitchInPixels = static_cast<int32>(Stride / 4);
		bTextureLocked = true;
	}

	void FFrameBufferRHI::ReadTextureDX12(FRHICommandListImmediate& RHICmdList)
	{
		if (!Readback) Readback = MakeUnique<FRHIGPUTextureReadback>(TEXT("CaptureReadback"));
		Readback->EnqueueCopy(RHICmdList, CaptureTexture);
		// The copy is only recorded up to here; the submit and the wait make the memory locked
		// below hold this frame's pixels.
		RHICmdList.SubmitCommandsAndFlushGPU();
		RHICmdList.BlockUntilGPUIdle();
		PixelData = static_cast<const uint8*>(Readback->Lock(RowPitchInPixels));
	}

	void FFrameBufferRHI::UnlockPixels()
	{
		// The flag tells which resource holds the lock. Clearing it and the pointer makes a second
		// call, such as the destructor's after TakeReadback, do nothing.
		if (bTextureLocked) RHIUnlockTexture2D(CaptureTexture, 0, false);
		else if (Readback && PixelData) Readback->Unlock();
		bTextureLocked = false;
		PixelData = nullptr;
	}
}
