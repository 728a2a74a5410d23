// The encoder input for one capture size, with one capture texture per input frame, made the
// way the running RHI needs. A frame's texture stays in the table until the encoder input lets
// go of the frame; the table outlives the context while frames still point at it.
#pragma once

#include "CoreMinimal.h"
#include "HAL/CriticalSection.h"
#include "RHIResources.h"
#include "VideoEncoderInput.h"

namespace Vantor::WebRTC
{
	class VANTORRUNTIME_API FAVEncoderContext
	{
	public:
		struct FCapturerInput
		{
			TSharedPtr<AVEncoder::FVideoEncoderInputFrame> InputFrame;
			TOptional<FTextureRHIRef> CaptureTexture;
		};

		FAVEncoderContext(int32 InWidth, int32 InHeight);
		~FAVEncoderContext();
		FAVEncoderContext(const FAVEncoderContext&) = delete;
		FAVEncoderContext& operator=(const FAVEncoderContext&) = delete;

		// Render thread. A free input frame with its capture texture, or an empty input.
		FCapturerInput ObtainCapturerInput();
		TSharedPtr<AVEncoder::FVideoEncoderInput> GetVideoEncoderInput() const { return EncoderInput; }
		int32 GetWidth() const { return Width; }
		int32 GetHeight() const { return Height; }
		int32 GetNumFrameTextures() const;

	private:
		struct FFrameTextureTable
		{
			mutable FCriticalSection Lock;
			TMap<AVEncoder::FVideoEncoderInputFrame*, FTextureRHIRef> Textures;
		};

		TSharedPtr<AVEncoder::FVideoEncoderInput> CreateVideoEncoderInput() const;
		FTextureRHIRef CreateCaptureTexture(ETextureCreateFlags Flags, ERHIAccess InitialState) const;
		void AddFrameTexture(AVEncoder::FVideoEncoderInputFrame* Frame, const FTextureRHIRef& Texture);
		// Erases the frame's entry while the table lives; nothing once the context is gone.
		TFunction<void()> MakeReleaseCallback(AVEncoder::FVideoEncoderInputFrame* Frame) const;
#if PLATFORM_WINDOWS
		FTextureRHIRef SetBackbufferTextureDX11(const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& Frame);
		FTextureRHIRef SetBackbufferTextureDX12(const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& Frame);
#endif
		FTextureRHIRef SetBackbufferTexturePureVulkan(const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& Frame);
		// The capture texture's memory as a CUDA array, for NVIDIA's encoder.
		FTextureRHIRef SetBackbufferTextureCUDAVulkan(const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& Frame);

		int32 Width;
		int32 Height;
		TSharedPtr<AVEncoder::FVideoEncoderInput> EncoderInput;
		TSharedPtr<FFrameTextureTable> FrameTextures;
	};
}
