// The engine's screen pass: a vertex shader for a filter quad and a pixel shader that samples
// one texture into the target, converting to the target's format.
#pragma once

#include "GlobalShader.h"
#include "ShaderParameters.h"

class RENDERCORE_API FScreenVS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FScreenVS)
public:
	explicit FScreenVS(const CompiledShaderInitializerType& Initializer) : FGlobalShader(Initializer) {}
};

class RENDERCORE_API FScreenPS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FScreenPS)
public:
	explicit FScreenPS(const CompiledShaderInitializerType& Initializer);

	void SetParameters(FRHIBatchedShaderParameters& BatchedParameters, FRHISamplerState* SamplerStateRHI, FRHITexture* TextureRHI);

	LAYOUT_FIELD(FShaderResourceParameter, InTexture);
	LAYOUT_FIELD(FShaderResourceParameter, InTextureSampler);
};
