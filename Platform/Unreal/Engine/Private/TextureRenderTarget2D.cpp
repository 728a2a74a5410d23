/*
 * Sizes render targets, queues draws and copies into them, and reads textures back. A new size
 * goes through UpdateResource, which replaces the resource. The drawing functions fetch resources
 * on the calling thread and leave the pixel work to render commands, so they return before the
 * pixels are written. ReadTexturePixels covers plain 2D textures as well as resources that are
 * render targets themselves.
 */
#include "Engine/TextureRenderTarget2D.h"

#include "CoreGlobals.h"
#include "Engine/Texture2D.h"
#include "RHICommandList.h"
#include "RenderingThread.h"

#include <utility>

void UTextureRenderTarget2D::ResizeTarget(uint32 InSizeX, uint32 InSizeY)
{
	check(IsInGameThread());
	// A matching size keeps the resource and the pixels in it. Without a resource one is made even
	// if the size already matches, which is how a target gets its first.
	if (GetResource() && static_cast<uint32>(SizeX) == InSizeX && static_cast<uint32>(SizeY) == InSizeY) return;
	SizeX = static_cast<int32>(InSizeX);
	SizeY = static_cast<int32>(InSizeY);
	// The size must be stored before this call, since CreateResource reads it for the new surface.
	UpdateResource();
}

FTextureResource* UTextureRenderTarget2D::CreateResource()
{
	return new FTextureRenderTargetResource(FIntPoint(SizeX, SizeY));
}

void UTextureRenderTarget2D::InitCustomFormat(uint32 InSizeX, uint32 InSizeY, EPixelFormat InOverrideFormat, bool bInForceLinearGamma)
{
	check(InOverrideFormat == PF_B8G8R8A8);
	OverrideFormat = InOverrideFormat;
	bForceLinearGamma = bInForceLinearGamma;
	ResizeTarget(InSizeX, InSizeY);
}

namespace UE::StandIn
{
	void DrawRenderTarget(UTextureRenderTarget2D& Target, TArray<FColor> Pixels)
	{
		// The resource outlives the commands queued before its release.
		FTextureRenderTargetResource* Resource = Target.GameThread_GetRenderTargetResource();
		// The target must already have a resource, for instance from InitCustomFormat or
		// ResizeTarget.
		check(Resource);
		// The lambda is mutable so that it can move its pixel array on to the resource instead of
		// copying it.
		ENQUEUE_RENDER_COMMAND(DrawRenderTarget)([Resource, Pixels = std::move(Pixels)](FRHICommandListImmediate&) mutable {
			Resource->WriteSurfaceData_RenderThread(std::move(Pixels));
		});
	}

	void DrawRenderTargetOnRenderThread(UTextureRenderTarget2D& Target, TFunction<TArray<FColor>(FIntPoint Size)> Draw)
	{
		FTextureRenderTargetResource* Resource = Target.GameThread_GetRenderTargetResource();
		check(Resource);
		ENQUEUE_RENDER_COMMAND(DrawRenderTarget)([Resource, Draw = std::move(Draw)](FRHICommandListImmediate&) {
			// Draw runs on the render thread, after this function has returned, so whatever it
			// captured must still be valid and usable there. It gets the size of the resource
			// captured at the call, even if the target is resized before the command runs.
			Resource->WriteSurfaceData_RenderThread(Draw(Resource->GetSizeXY()));
		});
	}

	void DrawRenderTargetFrom(
		UTextureRenderTarget2D& Target, const UTextureRenderTarget2D& Source, TFunction<void(const FColor* From, FIntPoint FromSize, FColor* To, FIntPoint ToSize)> Draw)
	{
		FTextureRenderTargetResource* Written = Target.GameThread_GetRenderTargetResource();
		const FTextureRenderTargetResource* Read = Source.GameThread_GetRenderTargetResource();
		check(Written && Read);
		ENQUEUE_RENDER_COMMAND(DrawRenderTargetFrom)([Written, Read, Draw = std::move(Draw)](FRHICommandListImmediate&) {
			FRHITexture* To = Written->TextureRHI ? Written->TextureRHI->GetReferencedTexture() : nullptr;
			const FRHITexture* From = Read->TextureRHI ? Read->TextureRHI->GetReferencedTexture() : nullptr;
			check(To && From && To->GetDesc().Format == PF_B8G8R8A8 && From->GetDesc().Format == PF_B8G8R8A8);
			// Every pixel is drawn, so what the target held goes without a copy; the writable view
			// is taken before the source's, which it may move when they are one texture.
			if (To != From) To->DiscardStandInPixels();
			FColor* ToPixels = reinterpret_cast<FColor*>(To->GetStandInData());
			// Both sizes come from the textures at the time of drawing, not from the target
			// objects, so they match the pixel pointers passed with them.
			Draw(reinterpret_cast<const FColor*>(From->GetStandInReadOnlyData()), From->GetDesc().Extent, ToPixels, To->GetDesc().Extent);
		});
	}

	void CopyRenderTarget(UTextureRenderTarget2D& Target, const UTextureRenderTarget2D& Source)
	{
		FTextureRenderTargetResource* Written = Target.GameThread_GetRenderTargetResource();
		const FTextureRenderTargetResource* Read = Source.GameThread_GetRenderTargetResource();
		check(Written && Read);
		ENQUEUE_RENDER_COMMAND(CopyRenderTarget)([Written, Read](FRHICommandListImmediate& RHICmdList) {
			// The default copy info names no region, so the whole texture is copied.
			RHICmdList.CopyTexture(Read->TextureRHI, Written->TextureRHI->GetReferencedTexture(), FRHICopyTextureInfo());
		});
	}

	// The outputs may be partly written when this returns false, so use them only on true.
	bool ReadTexturePixels(const UTexture* Texture, TArray<FColor>& Pixels, FIntPoint& Size)
	{
		// A null Texture also fails this cast and ends below with no surface and a false result.
		if (const UTexture2D* Picture = Cast<UTexture2D>(Texture))
		{
			Pixels = GetTexturePixels(*Picture);
			Size = FIntPoint(Picture->GetSizeX(), Picture->GetSizeY());
			// A texture without a resource yields no pixels and is reported as a failure, even
			// when its recorded size is not zero.
			return Pixels.Num() > 0 && Pixels.Num() == Size.X * Size.Y;
		}
		// A render target's, or a media texture's, whose resource is a surface too.
		FRenderTarget* Surface = Texture ? dynamic_cast<FRenderTarget*>(Texture->GetResource()) : nullptr;
		// The cast asks whether the resource is itself a surface; a null resource or one of
		// another kind gives null and ends here.
		if (!Surface || !Surface->ReadPixels(Pixels)) return false;
		Size = Surface->GetSizeXY();
		return Pixels.Num() == Size.X * Size.Y;
	}
}
