// Draws a texture over a render target with the engine's screen shaders, as a pass that samples
// it does: the source's texture coordinates from (U, 0), SizeU wide and 1 high, in texels of a
// texture of TextureSize. Render thread, or the game thread while none runs.
#pragma once

#include "CommonRenderResources.h"
#include "GlobalShader.h"
#include "Modules/ModuleManager.h"
#include "PipelineStateCache.h"
#include "RHI.h"
#include "RHIStaticStates.h"
#include "RendererInterface.h"
#include "ScreenRendering.h"
#include "ShaderParameterUtils.h"

namespace ScreenPassTest
{
	template <ESamplerFilter Filter>
	void DrawScreenPass(FRHITexture* Source, FRHITexture* Target, float U = 0.0f, float SizeU = 1.0f, FIntPoint TextureSize = FIntPoint(1, 1))
	{
		FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
		const FIntPoint Size = Target->GetDesc().Extent;
		TShaderMapRef<FScreenVS> VertexShader(GetGlobalShaderMap(GMaxRHIFeatureLevel));
		TShaderMapRef<FScreenPS> PixelShader(GetGlobalShaderMap(GMaxRHIFeatureLevel));
		RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Target, ERenderTargetActions::Load_Store), TEXT("ScreenPass"));
		RHICmdList.SetViewport(0.0f, 0.0f, 0.0f, static_cast<float>(Size.X), static_cast<float>(Size.Y), 1.0f);
		FGraphicsPipelineStateInitializer Init;
		Init.BoundShaderState.VertexDeclarationRHI = GFilterVertexDeclaration.VertexDeclarationRHI;
		Init.BoundShaderState.VertexShaderRHI = VertexShader.GetVertexShader();
		Init.BoundShaderState.PixelShaderRHI = PixelShader.GetPixelShader();
		SetGraphicsPipelineState(RHICmdList, Init, 0);
		SetShaderParametersLegacyPS(RHICmdList, PixelShader, TStaticSamplerState<Filter, AM_Clamp, AM_Clamp, AM_Clamp>::GetRHI(), Source);
		FModuleManager::LoadModuleChecked<IRendererModule>(TEXT("Renderer"))
			.DrawRectangle(RHICmdList, 0.0f, 0.0f, static_cast<float>(Size.X), static_cast<float>(Size.Y), U, 0.0f, SizeU, 1.0f, Size, TextureSize, VertexShader);
		RHICmdList.EndRenderPass();
	}
}
