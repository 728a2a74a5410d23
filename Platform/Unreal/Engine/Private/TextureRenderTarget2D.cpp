#include "Engine/TextureRenderTarget2D.h"

#include "RenderingThread.h"

#include <utility>

void UTextureRenderTarget2D::ResizeTarget(uint32 InSizeX, uint32 InSizeY)
{
	if (Resource && static_cast<uint32>(SizeX) == InSizeX && static_cast<uint32>(SizeY) == InSizeY) return;
	SizeX = static_cast<int32>(InSizeX);
	SizeY = static_cast<int32>(InSizeY);
	Resource = std::make_shared<FTextureRenderTargetResource>(FIntPoint(SizeX, SizeY));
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
		std::shared_ptr<FTextureRenderTargetResource> Resource = Target.Resource;
		check(Resource);
		ENQUEUE_RENDER_COMMAND(DrawRenderTarget)([Resource, Pixels = std::move(Pixels)](FRHICommandListImmediate&) mutable {
			Resource->WriteSurfaceData_RenderThread(std::move(Pixels));
		});
	}

	void DrawRenderTargetOnRenderThread(UTextureRenderTarget2D& Target, TFunction<TArray<FColor>(FIntPoint Size)> Draw)
	{
		std::shared_ptr<FTextureRenderTargetResource> Resource = Target.Resource;
		check(Resource);
		ENQUEUE_RENDER_COMMAND(DrawRenderTarget)([Resource, Draw = std::move(Draw)](FRHICommandListImmediate&) {
			Resource->WriteSurfaceData_RenderThread(Draw(Resource->GetSizeXY()));
		});
	}
}
