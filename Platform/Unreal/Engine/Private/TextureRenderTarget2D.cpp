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
}
