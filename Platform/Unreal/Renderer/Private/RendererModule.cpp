// The renderer module: its rectangle draw is a four-vertex filter quad in clip space; a view
// family is drawn by the CPU scene renderer (SceneRendering/) on the render thread.
#include "CommonRenderResources.h"
#include "CoreGlobals.h"
#include "Modules/ModuleManager.h"
#include "RHI.h"
#include "RendererInterface.h"
#include "RenderingThread.h"
#include "SceneInterface.h"
#include "SceneRendering/SceneRenderer.h"
#include "SceneView.h"

#include <cstring>

namespace
{
	class FRendererModule final : public IRendererModule
	{
	public:
		void DrawRectangle(FRHICommandList& RHICmdList, float X, float Y, float SizeX, float SizeY, float U, float V, float SizeU, float SizeV,
			FIntPoint TargetSize, FIntPoint TextureSize, const TShaderRef<FShader>& VertexShader, EDrawRectangleFlags, uint32 InstanceCount) override
		{
			// Both sizes are divisors below, so neither may have a zero side.
			check(VertexShader.IsValid() && TargetSize.X > 0 && TargetSize.Y > 0 && TextureSize.X > 0 && TextureSize.Y > 0);
			// On a target 200 wide, pixel 0 gives -1, 50 gives -0.5 and 200 gives 1.
			const auto ClipX = [&](float Pixel) { return Pixel / TargetSize.X * 2.0f - 1.0f; };
			// Rows count downwards and clip space upwards, so Y is flipped: on a target 100 high,
			// row 0 gives 1 and row 100 gives -1.
			const auto ClipY = [&](float Pixel) { return 1.0f - Pixel / TargetSize.Y * 2.0f; };
			const float Left = ClipX(X), Right = ClipX(X + SizeX), Top = ClipY(Y), Bottom = ClipY(Y + SizeY);
			// Texels become fractions of the texture: U 64 and SizeU 128 on a width of 256 give
			// 0.25 to 0.75.
			const float ULeft = U / TextureSize.X, URight = (U + SizeU) / TextureSize.X;
			const float VTop = V / TextureSize.Y, VBottom = (V + SizeV) / TextureSize.Y;
			// Strip order, top pair then bottom pair: the two triangles share the middle two
			// vertices.
			const FFilterVertex Vertices[4] = {
				{FVector4f(Left, Top, 0.0f, 1.0f), FVector2f(ULeft, VTop)},
				{FVector4f(Right, Top, 0.0f, 1.0f), FVector2f(URight, VTop)},
				{FVector4f(Left, Bottom, 0.0f, 1.0f), FVector2f(ULeft, VBottom)},
				{FVector4f(Right, Bottom, 0.0f, 1.0f), FVector2f(URight, VBottom)},
			};
			const FBufferRHIRef Quad = RHICreateVertexBuffer(sizeof(Vertices));
			// The vertices go in as they lie in memory, so a change to FFilterVertex must be
			// matched in its vertex declaration.
			std::memcpy(Quad->GetStandInData(), Vertices, sizeof(Vertices));
			RHICmdList.SetStreamSource(0, Quad, 0);
			RHICmdList.DrawPrimitive(0, 2, InstanceCount);
		}

		void BeginRenderingViewFamily(FCanvas*, FSceneViewFamily* ViewFamily) override
		{
			check(IsInGameThread() && ViewFamily && ViewFamily->RenderTarget);
			const UWorld* World = ViewFamily->Scene ? ViewFamily->Scene->GetWorld() : nullptr;
			TArray<SceneRendering::FViewToRender> Views;
			// The list is built on the game thread and then moved into the command, which owns it
			// from there on.
			for (const FSceneView* View : ViewFamily->Views) Views.Emplace(*View, World);
			// A viewport or render-target resource outlives the commands queued before it goes.
			ENQUEUE_RENDER_COMMAND(RenderViewFamily)([Target = ViewFamily->RenderTarget, Views = MoveTemp(Views)](FRHICommandListImmediate&) {
				SceneRendering::RenderViewFamily(*Target, Views);
			});
		}
	};
}

IMPLEMENT_MODULE(FRendererModule, Renderer)
