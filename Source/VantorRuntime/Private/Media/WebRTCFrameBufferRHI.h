// One captured viewport frame: the capture texture read back at once on the render thread.
// The pixels stay locked in the read-back (or the locked texture) for the frame's life, and it
// lends them to the core as a BGRA image. It holds one extra reference on its input frame for
// its life. A read-back a previous frame gave back is copied into again, so a present allocates
// no frame of memory.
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
			const TSharedPtr<AVEncoder::FVideoEncoderInput>& InEncoderInput, TUniquePtr<FRHIGPUTextureReadback> InReadback = nullptr);
		~FFrameBufferRHI();
		FFrameBufferRHI(const FFrameBufferRHI&) = delete;
		FFrameBufferRHI& operator=(const FFrameBufferRHI&) = delete;

		int32 width() const { return static_cast<int32>(InputFrame->GetWidth()); }
		int32 height() const { return static_cast<int32>(InputFrame->GetHeight()); }
		// A view of the read-back pixels (format BGRA, the row pitch as stride); no data when none.
		Tessaly::ImageBuffer GetImageBuffer() const;
		// Unlocks the read-back and gives it for the next frame; the pixels are gone from here.
		TUniquePtr<FRHIGPUTextureReadback> TakeReadback();

		const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& GetFrame() const { return InputFrame; }
		const FTextureRHIRef& GetTextureRHI() const { return CaptureTexture; }
		const TSharedPtr<AVEncoder::FVideoEncoderInput>& GetVideoEncoderInput() const { return EncoderInput; }

	private:
		void ReadTexture(FRHICommandListImmediate& RHICmdList);
		void ReadTextureDX12(FRHICommandListImmediate& RHICmdList);
		void UnlockPixels();

		FTextureRHIRef CaptureTexture;
		TSharedPtr<AVEncoder::FVideoEncoderInputFrame> InputFrame;
		TSharedPtr<AVEncoder::FVideoEncoderInput> EncoderInput;
		TUniquePtr<FRHIGPUTextureReadback> Readback;
		const uint8* PixelData = nullptr;
		int32 RowPitchInPixels = 0;
		// Whether PixelData is the capture texture itself, locked.
		bool bTextureLocked = false;
	};
}
