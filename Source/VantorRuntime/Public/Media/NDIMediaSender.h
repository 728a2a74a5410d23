// UNDIMediaSender: turns a render target's texture into UYVY frames for the core's NDI sender.
// Once per frame number at FrameRate, while a receiver is connected, it converts the texture
// into a half-width BGRA target, copies that into one of two staging textures, maps it and hands
// the mapped frame to the core; the other staging texture (the frame before, which the core may
// still read) is unmapped only then.
//
// The staging textures, the conversion description and the initialize texture live on the
// render thread: game-thread calls hand their GPU work to render commands. The render target is
// resized on the game thread.
#pragma once

#include "BaseMediaSource.h"
#include "CoreMinimal.h"
#include "Engine/TextureRenderTarget2D.h"
#include "HAL/CriticalSection.h"
#include "Misc/FrameRate.h"
#include "Misc/Timecode.h"
#include "RHIResources.h"
#include "RenderTargetPool.h"

#include "Tessaly/ImageBuffer.h"

#include <atomic>

#include "NDIMediaSender.generated.h"

class FRHICommandListImmediate;
class UNDIMediaSender;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FNDIMediaSenderPropertyChanged, UNDIMediaSender*, Sender);

UCLASS(BlueprintType, Blueprintable, HideCategories = (Platforms, Object), META = (Category = "VantorNDI IO", DisplayName = "VantorNDI Sender Object"))
class VANTORRUNTIME_API UNDIMediaSender : public UBaseMediaSource
{
	GENERATED_BODY()

private:
	UPROPERTY(BlueprintReadWrite, EditDefaultsOnly, Category = "Broadcast Settings",
		META = (DisplayName = "Frame Size", AllowPrivateAccess = true, ToolTip = "Describes the output frame size while sending video frame over NDI"))
	FIntPoint FrameSize = FIntPoint(1920, 1080);

	UPROPERTY(BlueprintReadWrite, EditDefaultsOnly, Category = "Broadcast Settings",
		META = (DisplayName = "Frame Rate", AllowPrivateAccess = true, ToolTip = "Represents the desired number of frames (per second) for video to be sent over NDI"))
	FFrameRate FrameRate = FFrameRate(60, 1);

	UPROPERTY(BlueprintReadWrite, EditAnywhere, Category = "Content",
		META = (DisplayName = "Render Target", AllowPrivateAccess = true, ToolTip = "Indicates the texture to send over NDI"))
	UTextureRenderTarget2D* RenderTarget = nullptr;

	UPROPERTY(BlueprintReadOnly, VisibleAnywhere, Category = "Information",
		META = (DisplayName = "Perform sRGB to Linear?", AllowPrivateAccess = true, ToolTip = "Should perform the sRGB to Linear color space conversion"))
	bool bPerformsRGBtoLinear = true;

public:
	UPROPERTY()
	FNDIMediaSenderPropertyChanged OnBroadcastConfigurationChanged;

	// Binds the per-frame send, resets the timecode and makes the initialize texture; waits for
	// the render thread.
	void Initialize();
	// Lets go of every GPU resource on the render thread; no frame is sent after it.
	void Shutdown();
	// Recreates the staging textures and the conversion description for FrameSize.
	void UpdateBroadcastConfiguration();
	void ChangeVideoTexture(UTextureRenderTarget2D* VideoTexture = nullptr);
	void UpdateVideoTexture(UTextureRenderTarget2D* VideoTexture = nullptr) { ChangeVideoTexture(VideoTexture); }
	// A new size becomes FrameSize and reconfigures the sender; called on the render thread.
	void SetViewportSize(FIntPoint InViewportSize);
	void PerformsRGBToLinearConversion(bool Value) { bPerformsRGBtoLinear = Value; }

	UTextureRenderTarget2D* GetRenderTarget() const { return RenderTarget; }
	FIntPoint GetFrameSize() const { return FrameSize; }
	FFrameRate GetFrameRate() const { return FrameRate; }

	void BeginDestroy() override;
	FString GetUrl() const override { return FString(); }
	bool Validate() const override { return true; }

private:
	// A staging texture: made on the render thread, mapped while the core holds its frame.
	struct FNDIMappedTexture
	{
		~FNDIMappedTexture();
		void Create(FIntPoint Extent);
		void Destroy();
		void CopyFrom(FRHICommandListImmediate& RHICmdList, FRHITexture* SourceTextureRHI);
		FIntPoint Map(FRHICommandListImmediate& RHICmdList);
		void Unmap(FRHICommandListImmediate& RHICmdList);
		void* GetData() const;
		FIntPoint GetSize() const;
		bool IsCreated() const { return Texture.IsValid(); }

		TRefCountPtr<FRHITexture> Texture;
		void* pData = nullptr;
	};

	void UpdateRenderTargetConfiguration();
	// The render thread's half: the staging textures and the conversion description.
	void UpdateStagingConfiguration_RenderThread(FIntPoint Size);
	// The game thread's half: the render target's size and the listeners.
	void ApplyFrameSize_GameThread(FIntPoint Size);
	void UnmapBoth_RenderThread(FRHICommandListImmediate& RHICmdList);
	bool DrawRenderTarget(FRHICommandListImmediate& RHICmdList);
	void TrySendVideoFrame(int64 TimeOfDayTicks);
	FTimecode TimecodeOfFrame(int32 FrameNumber) const;
	bool IsRenderTargetPresent() const;

	Tessaly::ImageBuffer OutputImage;
	float ViewportWidth = 0.0f;
	float ViewportHeight = 0.0f;
	std::atomic<bool> bInitialized{false};
	std::atomic<bool> bReconfiguring{false};
	FTimecode LastSentTimecode;
	TRefCountPtr<FRHITexture> InitializeTexture;
	FCriticalSection ConfigLock;
	FCriticalSection RenderTargetLock;
	FNDIMappedTexture MappedTextures[2];
	int32 CurrentMappedTexture = 0;
	FPooledRenderTargetDesc OutputTextureDesc;
};
