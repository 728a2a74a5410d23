/*
 * Runs rendering commands at once on the render thread, against pixels in CPU memory. A draw needs
 * a fixed order: BeginRenderPass, then the pipeline state, then its shader parameters, with the
 * vertex stream set anywhere between the pass's start and the draw; EndRenderPass clears these
 * bindings. DrawPrimitive hands the target and parameters to the pixel shader's work function,
 * while CopyTexture and its sharing of whole textures stay outside passes. Draws, copies,
 * transitions and GPU flushes are added to the shared counters.
 */
#include "RHICommandList.h"

#include "RHIStandInCounts.h"
#include "RenderingThread.h"

#include <algorithm>
#include <cstring>

void FRHICommandListBase::UpdateTextureReference(FRHITextureReference* TextureRef, FRHITexture* NewTexture)
{
	check(IsInRenderingThread());
	// A null reference is ignored; a null NewTexture empties the reference, after which
	// GetReferencedTexture gives null.
	if (TextureRef) TextureRef->ReferencedTexture = NewTexture;
}

void FRHICommandList::BeginRenderPass(const FRHIRenderPassInfo& InInfo, const TCHAR*)
{
	check(IsInRenderingThread());
	checkf(!RenderPassTarget, TEXT("A render pass is already open"));
	check(InInfo.ColorRenderTarget && EnumHasAnyFlags(InInfo.ColorRenderTarget->GetDesc().Flags, ETextureCreateFlags::RenderTargetable));
	RenderPassTarget = InInfo.ColorRenderTarget;
	// With the old pixels not wanted, a target that shares its bytes can take a block of its own
	// without copying them first. The other actions keep the pixels for the draw to build on.
	if (InInfo.Action == ERenderTargetActions::DontLoad_Store || InInfo.Action == ERenderTargetActions::DontLoad_DontStore) RenderPassTarget->DiscardStandInPixels();
	// Max below min marks the viewport as unset, so a rectangle from the previous pass is not held
	// against this target's size.
	Viewport[2] = Viewport[3] = -1.0f;
}

void FRHICommandList::EndRenderPass()
{
	check(IsInRenderingThread());
	checkf(RenderPassTarget, TEXT("No render pass is open"));
	RenderPassTarget = nullptr;
	// Nothing bound carries over: the next pass sets its pipeline state, stream and parameters
	// again before it draws.
	BoundPixelShader = nullptr;
	StreamSource = nullptr;
	PixelShaderParameters.Reset();
}

void FRHICommandList::SetGraphicsPipelineStateFromInitializer(const FGraphicsPipelineStateInitializer& Initializer, uint32)
{
	check(IsInRenderingThread());
	checkf(RenderPassTarget, TEXT("A pipeline state is set inside a render pass"));
	const FBoundShaderStateInput& Shaders = Initializer.BoundShaderState;
	check(Shaders.VertexDeclarationRHI && Shaders.VertexShaderRHI && Shaders.PixelShaderRHI);
	// Held as a plain pointer, unlike the target and the stream, so the shader must stay alive
	// until the pass ends or another pipeline state replaces it.
	BoundPixelShader = Shaders.PixelShaderRHI;
	VertexStride = Shaders.VertexDeclarationRHI->GetStride();
	// Parameters belong to one pipeline state; setting them before this call fails the
	// bound-shader check or loses them here.
	PixelShaderParameters.Reset();
}

void FRHICommandList::SetStreamSource(uint32 StreamIndex, FRHIBuffer* VertexBuffer, uint32 Offset)
{
	check(IsInRenderingThread());
	check(StreamIndex == 0 && Offset == 0);
	StreamSource = VertexBuffer;
}

void FRHICommandList::SetViewport(float MinX, float MinY, float, float MaxX, float MaxY, float)
{
	check(IsInRenderingThread());
	Viewport[0] = MinX;
	Viewport[1] = MinY;
	Viewport[2] = MaxX;
	Viewport[3] = MaxY;
}

void FRHICommandList::SetBatchedShaderParameters(FRHIPixelShader* Shader, FRHIBatchedShaderParameters& Parameters)
{
	check(IsInRenderingThread());
	checkf(Shader && Shader == BoundPixelShader, TEXT("Parameters go to the bound pixel shader"));
	// A copy, so the caller may refill the scratch parameters for its next draw without changing
	// what is bound.
	PixelShaderParameters = Parameters;
}

namespace
{
	// Whether the strip's four vertices span clip space from (-1, -1) to (1, 1).
	bool RHIStripCoversTarget(const FRHIBuffer& Buffer, uint32 Stride)
	{
		// Both positions and all four vertices must fit before they are read: with a stride of 24
		// bytes the buffer needs at least 96.
		if (Stride < 2 * sizeof(float) || Buffer.GetSize() < 4 * Stride) return false;
		float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
		for (uint32 Vertex = 0; Vertex < 4; ++Vertex)
		{
			float Position[2];
			std::memcpy(Position, Buffer.GetStandInData() + Vertex * Stride, sizeof(Position));
			MinX = std::min(MinX, Position[0]);
			MaxX = std::max(MaxX, Position[0]);
			MinY = std::min(MinY, Position[1]);
			MaxY = std::max(MaxY, Position[1]);
		}
		// Exact comparison works because -1 and 1 have exact float values. Only the bounds are
		// tested, so the order of the vertices does not matter, but a quad reaching 1.5 is
		// refused.
		return MinX == -1.0f && MaxX == 1.0f && MinY == -1.0f && MaxY == 1.0f;
	}

	// The strip's texture coordinates at the target's top-left (clip -1, 1) and bottom-right
	// (clip 1, -1) corners, when its vertices carry them after a four-float position.
	void RHIStripCornerUVs(const FRHIBuffer& Buffer, uint32 Stride, FRHIPixelWorkContext& Context)
	{
		constexpr uint32 UVOffset = 4 * sizeof(float);
		// The coordinates start at byte 16 and take 8, so a stride below 24 has none and the
		// context keeps the values it had.
		if (Stride < UVOffset + 2 * sizeof(float)) return;
		for (uint32 Vertex = 0; Vertex < 4; ++Vertex)
		{
			float Position[2];
			FVector2f UV;
			std::memcpy(Position, Buffer.GetStandInData() + Vertex * Stride, sizeof(Position));
			std::memcpy(&UV, Buffer.GetStandInData() + Vertex * Stride + UVOffset, sizeof(UV));
			if (Position[0] == -1.0f && Position[1] == 1.0f) Context.UVTopLeft = UV;
			if (Position[0] == 1.0f && Position[1] == -1.0f) Context.UVBottomRight = UV;
		}
	}
}

void FRHICommandList::DrawPrimitive(uint32 BaseVertexIndex, uint32 NumPrimitives, uint32 NumInstances)
{
	check(IsInRenderingThread());
	checkf(RenderPassTarget && BoundPixelShader && StreamSource, TEXT("A draw needs a render pass, a pipeline state and a vertex stream"));
	// Two triangles of a strip share an edge, which makes the four vertices both strip helpers
	// read.
	checkf(BaseVertexIndex == 0 && NumPrimitives == 2 && NumInstances == 1 && RHIStripCoversTarget(*StreamSource, VertexStride),
		TEXT("The stand-in draws full-screen quads only"));
	checkf(BoundPixelShader->GetWork(), TEXT("The pixel shader has no work registered"));
	const FIntPoint Extent = RenderPassTarget->GetDesc().Extent;
	// An unset viewport passes; a set one must match the target exactly, such as 0, 0, 1920, 1080
	// for a 1920 x 1080 target.
	checkf(Viewport[2] < Viewport[0] || (Viewport[0] == 0.0f && Viewport[1] == 0.0f && Viewport[2] == Extent.X && Viewport[3] == Extent.Y),
		TEXT("The stand-in draws over the whole target: the viewport covers it"));
	FRHIPixelWorkContext Context{*RenderPassTarget, PixelShaderParameters};
	RHIStripCornerUVs(*StreamSource, VertexStride, Context);
	// The work has finished when this returns, so a copy recorded next sees its pixels.
	BoundPixelShader->GetWork()(Context);
	++UE::StandIn::RHICounters().Draws;
}

void FRHICommandList::CopyTexture(FRHITexture* SourceTextureRHI, FRHITexture* DestTextureRHI, const FRHICopyTextureInfo& CopyInfo)
{
	check(IsInRenderingThread());
	checkf(!RenderPassTarget, TEXT("Copies run outside render passes"));
	FRHITexture* Source = SourceTextureRHI ? SourceTextureRHI->GetReferencedTexture() : nullptr;
	check(Source && DestTextureRHI);
	const FRHITextureDesc& From = Source->GetDesc();
	const FRHITextureDesc& To = DestTextureRHI->GetDesc();
	// A width of zero or less asks for the whole source.
	const FIntPoint Size = CopyInfo.Size.X > 0 ? CopyInfo.Size : From.Extent;
	checkf(From.Format == To.Format && Size.X <= From.Extent.X && Size.Y <= From.Extent.Y && Size.X <= To.Extent.X && Size.Y <= To.Extent.Y,
		TEXT("A copy stays inside both textures of one format"));
	++UE::StandIn::RHICounters().Copies;
	// A whole copy between equal extents moves no bytes: both textures share one block until
	// either is written. It still counts as a copy.
	if (Size == From.Extent && From.Extent == To.Extent)
	{
		DestTextureRHI->ShareStandInPixels(*Source);
		return;
	}
	const FRHITexture& Reader = *Source;
	const int64 RowBytes = static_cast<int64>(Size.X) * Source->GetStandInBytesPerPixel();
	for (int32 Row = 0; Row < Size.Y; ++Row)
	{
		// The two strides may differ, so rows are copied one by one: 64 BGRA texels take 256 bytes
		// whatever the textures' widths. GetStandInData gives the destination its own block before
		// the first row lands.
		std::memcpy(DestTextureRHI->GetStandInData() + Row * DestTextureRHI->GetStandInStride(), Reader.GetStandInReadOnlyData() + Row * Reader.GetStandInStride(), RowBytes);
	}
}

void FRHICommandList::Transition(const FRHITransitionInfo& Info)
{
	check(IsInRenderingThread());
	FRHITexture* Texture = Info.Texture ? Info.Texture->GetReferencedTexture() : nullptr;
	check(Texture);
	// A texture last moved to CopyDest accepts CopyDest or Unknown as the state before;
	// SRVGraphics fails the check.
	checkf(Info.AccessBefore == ERHIAccess::Unknown || Info.AccessBefore == Texture->GetStandInAccess(), TEXT("A transition starts from the texture's state"));
	Texture->SetStandInAccess(Info.AccessAfter);
	++UE::StandIn::RHICounters().Transitions;
}

FRHICommandListImmediate& FRHICommandListImmediate::Get()
{
	// One list for the process, so an open pass or a binding left by one caller is still there for
	// the next.
	static FRHICommandListImmediate List;
	return List;
}

void FRHICommandListImmediate::ImmediateFlush(EImmediateFlushType::Type)
{
	check(IsInRenderingThread());
}

void FRHICommandListImmediate::SubmitCommandsAndFlushGPU()
{
	check(IsInRenderingThread());
	++UE::StandIn::RHICounters().GPUFlushes;
}

void FRHICommandListImmediate::BlockUntilGPUIdle()
{
	// Leaves GPUFlushes alone; only SubmitCommandsAndFlushGPU raises it.
	check(IsInRenderingThread());
}
