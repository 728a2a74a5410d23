/*
 * Records either a raw copy or a draw over the whole target with the engine's screen shaders, so
 * the caller makes one call whatever the two formats and sizes are. Both routes leave the source
 * in the copy-source state and the destination in the copy-destination state, so the commands that
 * follow can count on the same states.
 */
#include "Media/WebRTCTextureCopy.h"

#include "CommonRenderResources.h"
#include "GlobalShader.h"
#include "Modules/ModuleManager.h"
#include "PipelineStateCache.h"
#include "RHI.h"
#include "RHIStaticStates.h"
#include "RendererInterface.h"
#include "ScreenRendering.h"
#include "ShaderParameterUtils.h"

namespace Vantor::WebRTC
{
	namespace
	{
		void DrawWebRTCScreenPass(FRHICommandListImmediate& RHICmdList, FRHITexture* SourceTexture, FRHITexture* DestinationTexture)
		{
			IRendererModule& RendererModule = FModuleManager::LoadModuleChecked<IRendererModule>(TEXT("Renderer"));
			const FIntPoint Size = DestinationTexture->GetDesc().Extent;
			// Unknown as the state before lets the pass take both textures in whatever state
			// earlier commands left them.
			RHICmdList.Transition(FRHITransitionInfo(SourceTexture, ERHIAccess::Unknown, ERHIAccess::SRVMask));
			RHICmdList.Transition(FRHITransitionInfo(DestinationTexture, ERHIAccess::Unknown, ERHIAccess::RTV));
			FRHIRenderPassInfo RPInfo(DestinationTexture, ERenderTargetActions::Load_Store);
			RHICmdList.BeginRenderPass(RPInfo, TEXT("CopyTexture"));
			{
				FGlobalShaderMap* ShaderMap = GetGlobalShaderMap(GMaxRHIFeatureLevel);
				TShaderMapRef<FScreenVS> VertexShader(ShaderMap);
				TShaderMapRef<FScreenPS> PixelShader(ShaderMap);
				RHICmdList.SetViewport(0.0f, 0.0f, 0.0f, static_cast<float>(Size.X), static_cast<float>(Size.Y), 1.0f);

				FGraphicsPipelineStateInitializer GraphicsPSOInit;
				// The default blend state writes the source without mixing, and with depth testing
				// off no pixel is rejected, so the contents loaded by the render pass are fully
				// replaced.
				GraphicsPSOInit.BlendState = TStaticBlendState<>::GetRHI();
				GraphicsPSOInit.RasterizerState = TStaticRasterizerState<>::GetRHI();
				GraphicsPSOInit.DepthStencilState = TStaticDepthStencilState<false, CF_Always>::GetRHI();
				GraphicsPSOInit.BoundShaderState.VertexDeclarationRHI = GFilterVertexDeclaration.VertexDeclarationRHI;
				GraphicsPSOInit.BoundShaderState.VertexShaderRHI = VertexShader.GetVertexShader();
				GraphicsPSOInit.BoundShaderState.PixelShaderRHI = PixelShader.GetPixelShader();
				GraphicsPSOInit.PrimitiveType = PT_TriangleList;
				SetGraphicsPipelineState(RHICmdList, GraphicsPSOInit, 0);

				SetShaderParametersLegacyPS(RHICmdList, PixelShader, TStaticSamplerState<SF_Bilinear, AM_Clamp, AM_Clamp, AM_Clamp>::GetRHI(), SourceTexture);
				// The rectangle is given in target pixels, while its texture coordinates run from
				// 0 to 1 over a texture size of 1 by 1. The whole source is therefore stretched to
				// fit: 2560x1440 onto 1280x720 is sampled at half size.
				RendererModule.DrawRectangle(RHICmdList, 0.0f, 0.0f, static_cast<float>(Size.X), static_cast<float>(Size.Y), 0.0f, 0.0f, 1.0f, 1.0f, Size,
					FIntPoint(1, 1), VertexShader, EDRF_Default);
			}
			RHICmdList.EndRenderPass();
			RHICmdList.Transition(FRHITransitionInfo(SourceTexture, ERHIAccess::SRVMask, ERHIAccess::CopySrc));
			RHICmdList.Transition(FRHITransitionInfo(DestinationTexture, ERHIAccess::RTV, ERHIAccess::CopyDest));
		}
	}

	void CopyTexture(FRHICommandListImmediate& RHICmdList, FRHITexture* SourceTexture, FRHITexture* DestinationTexture)
	{
		// A texture reference is resolved first, so the comparison sees the description of the
		// texture behind it.
		const FRHITextureDesc& From = SourceTexture->GetReferencedTexture()->GetDesc();
		const FRHITextureDesc& To = DestinationTexture->GetDesc();
		// A raw copy neither converts nor scales, so both must match. Equal formats at 1920x1080
		// and 1280x720 still take the draw.
		if (From.Format == To.Format && From.Extent == To.Extent)
		{
			RHICmdList.Transition(FRHITransitionInfo(SourceTexture, ERHIAccess::Unknown, ERHIAccess::CopySrc));
			RHICmdList.Transition(FRHITransitionInfo(DestinationTexture, ERHIAccess::Unknown, ERHIAccess::CopyDest));
			RHICmdList.CopyTexture(SourceTexture, DestinationTexture, FRHICopyTextureInfo());
			return;
		}
		DrawWebRTCScreenPass(RHICmdList, SourceTexture, DestinationTexture);
	}
}
