// Setting a shader's parameters into a batch the command list then binds.
#pragma once

#include "RHICommandList.h"
#include "ShaderParameters.h"

#include <utility>

// A parameter with an empty name counts as unbound and is skipped without an error. The value is
// passed as raw bytes, so the type given by the caller decides the size: a float sets 4 bytes, an
// FVector4f 16.
template <typename ParameterType>
void SetShaderValue(FRHIBatchedShaderParameters& BatchedParameters, const FShaderParameter& Parameter, const ParameterType& Value)
{
	if (Parameter.IsBound()) BatchedParameters.SetValue(Parameter.GetName(), &Value, sizeof(Value));
}

inline void SetTextureParameter(FRHIBatchedShaderParameters& BatchedParameters, const FShaderResourceParameter& TextureParameter, FRHITexture* TextureRHI)
{
	if (TextureParameter.IsBound()) BatchedParameters.SetTexture(TextureParameter.GetName(), TextureRHI);
}

// Texture and sampler are tested apart, so one is still set when the other is unbound.
inline void SetTextureParameter(FRHIBatchedShaderParameters& BatchedParameters, const FShaderResourceParameter& TextureParameter,
	const FShaderResourceParameter& SamplerParameter, FRHISamplerState* SamplerStateRHI, FRHITexture* TextureRHI)
{
	SetTextureParameter(BatchedParameters, TextureParameter, TextureRHI);
	if (SamplerParameter.IsBound()) BatchedParameters.SetSampler(SamplerParameter.GetName(), SamplerStateRHI);
}

// Sets a pixel shader's parameters through its SetParameters and binds them to the command list.
template <typename ShaderType, typename... ArgumentTypes>
void SetShaderParametersLegacyPS(FRHICommandList& RHICmdList, const TShaderRef<ShaderType>& Shader, ArgumentTypes&&... Arguments)
{
	// The command list's own scratch batch, used by reference: fill it and bind it before anything
	// else takes it.
	FRHIBatchedShaderParameters& BatchedParameters = RHICmdList.GetScratchShaderParameters();
	// The shader must be valid, as it is dereferenced here and again for its pixel shader.
	Shader->SetParameters(BatchedParameters, std::forward<ArgumentTypes>(Arguments)...);
	RHICmdList.SetBatchedShaderParameters(Shader.GetPixelShader(), BatchedParameters);
}
