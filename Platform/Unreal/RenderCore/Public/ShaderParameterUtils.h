// Setting a shader's parameters into a batch the command list then binds.
#pragma once

#include "ShaderParameters.h"

template <typename ParameterType>
void SetShaderValue(FRHIBatchedShaderParameters& BatchedParameters, const FShaderParameter& Parameter, const ParameterType& Value)
{
	if (Parameter.IsBound()) BatchedParameters.SetValue(Parameter.GetName(), &Value, sizeof(Value));
}

inline void SetTextureParameter(FRHIBatchedShaderParameters& BatchedParameters, const FShaderResourceParameter& TextureParameter, FRHITexture* TextureRHI)
{
	if (TextureParameter.IsBound()) BatchedParameters.SetTexture(TextureParameter.GetName(), TextureRHI);
}

inline void SetTextureParameter(FRHIBatchedShaderParameters& BatchedParameters, const FShaderResourceParameter& TextureParameter,
	const FShaderResourceParameter& SamplerParameter, FRHISamplerState* SamplerStateRHI, FRHITexture* TextureRHI)
{
	SetTextureParameter(BatchedParameters, TextureParameter, TextureRHI);
	if (SamplerParameter.IsBound()) BatchedParameters.SetSampler(SamplerParameter.GetName(), SamplerStateRHI);
}
