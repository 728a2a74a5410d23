// One captured viewport frame: the capture texture read back at once on the render thread.
// The pixels are copied while the read-back is locked, so the frame owns them; it lends them
// to the core as a BGRA image. It holds one extra reference on its input frame for its life.
#pragma once

#include "CoreMinimal.h"
#include "RHIResources.h"
#include "VideoEncoderInput.h"

#include "Tessaly/ImageBuffer.h"

class FRHICommandListImmediate;
class FRHIGPUTextureReadback;

namespace Vantor::WebRTC
{
	class VANTORRUNTIME_API FFrameBufferRHI
	{
	public:
		FFrameBufferRHI(const FTextureRHIRef& InCaptureTexture, const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& InInputFrame,
			const TSharedPtr<AVEncoder::FVideoEncoderInput>& InEncoderInput);
		~FFrameBufferRHI();
		FFrameBufferRHI(const FFrameBufferRHI&) = delete;
		FFrameBufferRHI& operator=(const FFrameBufferRHI&) = delete;

		int32 width() const { return static_cast<int32>(InputFrame->GetWidth()); }
		int32 height() const { return static_cast<int32>(InputFrame->GetHeight()); }
		// A view of the read-back pixels (format BGRA, the row pitch as stride); no data when none.
		Tessaly::ImageBuffer GetImageBuffer() const;

		const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& GetFrame() const { return InputFrame; }
		const FTextureRHIRef& GetTextureRHI() const { return CaptureTexture; }
		const TSharedPtr<AVEncoder::FVideoEncoderInput>& GetVideoEncoderInput() const { return EncoderInput; }

	private:
		void ReadTexture(FRHICommandListImmediate& RHICmdList);
		void ReadTextureDX12(FRHICommandListImmediate& RHICmdList);
		void CopyPixels(const void* Source, int32 InRowPitchInPixels);

		FTextureRHIRef CaptureTexture;
		TSharedPtr<AVEncoder::FVideoEncoderInputFrame> InputFrame;
		TSharedPtr<AVEncoder::FVideoEncoderInput> EncoderInput;
		TUniquePtr<FRHIGPUTextureReadback> Readback;
		TArray<uint8> PixelData;
		int32 RowPitchInPixels = 0;
	};
}
