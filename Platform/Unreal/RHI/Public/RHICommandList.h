// The RHI command lists. The stand-in runs each command as it is recorded: a draw runs its
// pixel shader's work over the bound render target, a copy copies pixels. Every command
// belongs to the render thread (a check), as the immediate list does in the engine.
#pragma once

#include "RHIResources.h"

class RHI_API FRHICommandListBase
{
public:
	// Points the reference at the texture (or at none).
	void UpdateTextureReference(FRHITextureReference* TextureRef, FRHITexture* NewTexture);
};

class RHI_API FRHICommandList : public FRHICommandListBase
{
public:
	void BeginRenderPass(const FRHIRenderPassInfo& InInfo, const TCHAR* Name);
	void EndRenderPass();
	// Called by SetGraphicsPipelineState.
	void SetGraphicsPipelineStateFromInitializer(const FGraphicsPipelineStateInitializer& Initializer, uint32 StencilRef);
	void SetStreamSource(uint32 StreamIndex, FRHIBuffer* VertexBuffer, uint32 Offset);
	// Draws inside a render pass cover this rectangle of the target; the stand-in draws whole targets.
	void SetViewport(float MinX, float MinY, float MinZ, float MaxX, float MaxY, float MaxZ);
	// Only full-screen quads are drawn: two triangles of a strip over the whole target.
	void DrawPrimitive(uint32 BaseVertexIndex, uint32 NumPrimitives, uint32 NumInstances);
	void CopyTexture(FRHITexture* SourceTextureRHI, FRHITexture* DestTextureRHI, const FRHICopyTextureInfo& CopyInfo);
	// The texture's state must be the one before, unless that is Unknown; the stand-in keeps the one after.
	void Transition(const FRHITransitionInfo& Info);

	FRHIPixelShader* GetBoundPixelShader() const { return BoundPixelShader; }
	FRHIBatchedShaderParameters& GetScratchShaderParameters()
	{
		ScratchShaderParameters.Reset();
		return ScratchShaderParameters;
	}
	// The values stay bound until the next pipeline state.
	void SetBatchedShaderParameters(FRHIPixelShader* Shader, FRHIBatchedShaderParameters& Parameters);

private:
	FTextureRHIRef RenderPassTarget;
	FRHIPixelShader* BoundPixelShader = nullptr;
	uint32 VertexStride = 0;
	// Min x, min y, max x, max y; unset (max below min) until a pass sets it.
	float Viewport[4] = {0.0f, 0.0f, -1.0f, -1.0f};
	FBufferRHIRef StreamSource;
	FRHIBatchedShaderParameters ScratchShaderParameters;
	FRHIBatchedShaderParameters PixelShaderParameters;
};

class RHI_API FRHICommandListImmediate : public FRHICommandList
{
public:
	static FRHICommandListImmediate& Get();
	// Nothing is deferred in the stand-in: a flush only checks its thread.
	void ImmediateFlush(EImmediateFlushType::Type FlushType);
	// The stand-in's GPU work is done when recorded: these count and check their thread.
	void SubmitCommandsAndFlushGPU();
	void BlockUntilGPUIdle();
};

class RHI_API FRHICommandListExecutor
{
public:
	static FRHICommandListImmediate& GetImmediateCommandList() { return FRHICommandListImmediate::Get(); }
};
