#include "Media/WebRTCFrameBufferRHI.h"

#include "DynamicRHI.h"
#include "RHICommandList.h"
#include "RHIGPUReadback.h"
#include "RenderingThread.h"

#include <cstring>

namespace Vantor::WebRTC
{
	FFrameBufferRHI::FFrameBufferRHI(const FTextureRHIRef& InCaptureTexture, const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& InInputFrame,
		const TSharedPtr<AVEncoder::FVideoEncoderInput>& InEncoderInput)
		: CaptureTexture(InCaptureTexture), InputFrame(InInputFrame), EncoderInput(InEncoderInput)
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
	}

	Tessaly::ImageBuffer FFrameBufferRHI::GetImageBuffer() const
	{
		Tessaly::ImageBuffer Image;
		if (PixelData.Num() == 0) return Image;
		Image.Data = const_cast<uint8*>(PixelData.GetData());
		Image.Width = static_cast<uint16_t>(CaptureTexture->GetDesc().Extent.X);
		Image.Height = static_cast<uint16_t>(CaptureTexture->GetDesc().Extent.Y);
		Image.Stride = static_cast<uint16_t>(RowPitchInPixels * 4);
		Image.Format = Tessaly::ImageFormat::BGRA;
		return Image;
	}

	void FFrameBufferRHI::ReadTexture(FRHICommandListImmediate&)
	{
		uint32 Stride = 0;
		const void* Locked = RHILockTexture2D(CaptureTexture, 0, RLM_ReadOnly, Stride, false);
		CopyPixels(Locked, static_cast<int32>(Stride / 4));
		RHIUnlockTexture2D(CaptureTexture, 0, false);
	}

	void FFrameBufferRHI::ReadTextureDX12(FRHICommandListImmediate& RHICmdList)
	{
		if (!Readback) Readback = MakeUnique<FRHIGPUTextureReadback>(TEXT("CaptureReadback"));
		Readback->EnqueueCopy(RHICmdList, CaptureTexture);
		RHICmdList.SubmitCommandsAndFlushGPU();
		RHICmdList.BlockUntilGPUIdle();
		int32 Pitch = 0;
		const void* Locked = Readback->Lock(Pitch);
		CopyPixels(Locked, Pitch);
		Readback->Unlock();
	}

	void FFrameBufferRHI::CopyPixels(const void* Source, int32 InRowPitchInPixels)
	{
		if (!Source || InRowPitchInPixels <= 0) return;
		RowPitchInPixels = InRowPitchInPixels;
		const int32 Bytes = RowPitchInPixels * 4 * CaptureTexture->GetDesc().Extent.Y;
		PixelData.SetNumUninitialized(Bytes);
		std::memcpy(PixelData.GetData(), Source, Bytes);
	}
}
