#include "Media/WebRTCEncoderContext.h"

#include "DynamicRHI.h"
#include "IVulkanDynamicRHI.h"
#include "Modules/ModuleManager.h"
#include "RHI.h"
#include "VantorLog.h"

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
		EncoderInput = CreateVideoEncoderInput();
		if (EncoderInput) EncoderInput->SetMaxNumBuffers(3);
	}

	FAVEncoderContext::~FAVEncoderContext()
	{
		{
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
			if (const FTextureRHIRef* Stored = FrameTextures->Textures.Find(Frame.Get())) return {Frame, *Stored};
		}
		FTextureRHIRef Texture;
		if (IsWebRTCRHI(TEXT("Vulkan")))
		{
			// An NVIDIA device never has an encoder input here (no CUDA interop), so only AMD captures.
			if (IsRHIDeviceAMD()) Texture = SetBackbufferTexturePureVulkan(Frame);
			else if (!IsRHIDeviceNVIDIA())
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
			// The CUDA interop needs the CUDA driver, which this platform has no module for.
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

	FTextureRHIRef FAVEncoderContext::SetBackbufferTexturePureVulkan(const TSharedPtr<AVEncoder::FVideoEncoderInputFrame>& Frame)
	{
		FTextureRHIRef Texture = CreateCaptureTexture(ETextureCreateFlags::Shared | ETextureCreateFlags::RenderTargetable | ETextureCreateFlags::UAV, ERHIAccess::Present);
		Frame->SetTexture(GetIVulkanDynamicRHI()->RHIGetVkImage(Texture.GetReference()), [Release = MakeReleaseCallback(Frame.Get())](VkImage) { Release(); });
		AddFrameTexture(Frame.Get(), Texture);
		return Texture;
	}
}
