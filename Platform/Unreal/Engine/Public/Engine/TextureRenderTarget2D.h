// UTextureRenderTarget2D: a texture the renderer draws into. Its surface lives in a render
// resource, made when the target is first sized or its resource updated; resizing makes a new
// one (a new RHI texture), on the game thread.
#pragma once

#include "Engine/Texture.h"
#include "PixelFormat.h"
#include "Templates/Function.h"
#include "TextureResource.h"

#include "TextureRenderTarget2D.generated.h"

class UTextureRenderTarget2D;

namespace UE::StandIn
{
	// What a render pass does: queues to the render thread a frame drawn into the target's
	// surface, one pixel for each of its SizeX * SizeY pixels, row by row.
	ENGINE_API void DrawRenderTarget(UTextureRenderTarget2D& Target, TArray<FColor> Pixels);
	// The same, with the pixels drawn on the render thread by Draw for the surface's size.
	ENGINE_API void DrawRenderTargetOnRenderThread(UTextureRenderTarget2D& Target, TFunction<TArray<FColor>(FIntPoint Size)> Draw);
	// The same, drawn on the render thread from Source's surface as last drawn: Draw reads the
	// source's pixels and writes every one of the target's, which are the source's own when the
	// target is the source.
	ENGINE_API void DrawRenderTargetFrom(
		UTextureRenderTarget2D& Target, const UTextureRenderTarget2D& Source, TFunction<void(const FColor* From, FIntPoint FromSize, FColor* To, FIntPoint ToSize)> Draw);
	// Queues a copy of Source's surface over Target's, both of one size.
	ENGINE_API void CopyRenderTarget(UTextureRenderTarget2D& Target, const UTextureRenderTarget2D& Source);
	// What a pass sampling the texture reads: a 2-D texture's own pixels, the surface of any other
	// texture whose resource has one (a render target's as last drawn). False when it has none.
	ENGINE_API bool ReadTexturePixels(const UTexture* Texture, TArray<FColor>& Pixels, FIntPoint& Size);
}

UCLASS()
class ENGINE_API UTextureRenderTarget2D : public UTexture
{
	GENERATED_BODY()

public:
	// Does nothing when the size is unchanged; otherwise the old surface's pixels are gone.
	void ResizeTarget(uint32 InSizeX, uint32 InSizeY);
	// Sizes the target with that pixel format; only B8G8R8A8 surfaces are kept here.
	void InitCustomFormat(uint32 InSizeX, uint32 InSizeY, EPixelFormat InOverrideFormat, bool bInForceLinearGamma);
	// Null until the target has a resource.
	FTextureRenderTargetResource* GameThread_GetRenderTargetResource() const { return static_cast<FTextureRenderTargetResource*>(GetResource()); }

	UPROPERTY()
	int32 SizeX = 0;
	UPROPERTY()
	int32 SizeY = 0;
	TEnumAsByte<EPixelFormat> OverrideFormat = PF_Unknown;
	bool bForceLinearGamma = false;
	FLinearColor ClearColor = FLinearColor(0.0f, 1.0f, 0.0f, 1.0f);

protected:
	FTextureResource* CreateResource() override;
};
