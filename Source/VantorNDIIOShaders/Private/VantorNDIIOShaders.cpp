#include "VantorNDIIOShaders.h"

#include "Modules/ModuleManager.h"
#include "RHIStaticStates.h"
#include "ShaderParameterUtils.h"

// Loading the library registers the shader types.
IMPLEMENT_MODULE(FDefaultModuleImpl, VantorNDIIOShaders)

IMPLEMENT_GLOBAL_SHADER(FVantorNDIIOShaderVS, "/Plugin/VantorNDIIO/Private/VantorNDIIOShaders.usf", "NDIIOMainVS", SF_Vertex);
IMPLEMENT_GLOBAL_SHADER(FVantorNDIIOShaderPS, "/Plugin/VantorNDIIO/Private/VantorNDIIOShaders.usf", "NDIIOScaledBGRAPS", SF_Pixel);
IMPLEMENT_GLOBAL_SHADER(FVantorNDIIOShaderBGRAtoUYVYPS, "/Plugin/VantorNDIIO/Private/VantorNDIIOShaders.usf", "NDIIOBGRAtoUYVYPS", SF_Pixel);

FVantorNDIIOShaderPS::FVantorNDIIOShaderPS(const CompiledShaderInitializerType& Initializer) : FGlobalShader(Initializer)
{
	InputTexture.Bind(Initializer.ParameterMap, TEXT("InputTexture"));
	InputSampler.Bind(Initializer.ParameterMap, TEXT("InputSampler"));
	OutputSize.Bind(Initializer.ParameterMap, TEXT("OutputSize"));
	PerformsRGBToLinear.Bind(Initializer.ParameterMap, TEXT("PerformsRGBToLinear"));
}

void FVantorNDIIOShaderPS::SetParameters(FRHICommandList& CommandList, const Params& InParams)
{
	FRHIBatchedShaderParameters& Batched = CommandList.GetScratchShaderParameters();
	SetTextureParameter(Batched, InputTexture, InputSampler, TStaticSamplerState<SF_Bilinear>::GetRHI(), InParams.InputTarget);
	SetShaderValue(Batched, OutputSize, InParams.OutputSize);
	SetShaderValue(Batched, PerformsRGBToLinear, InParams.bPerformsRGBToLinear ? 1u : 0u);
	CommandList.SetBatchedShaderParameters(CommandList.GetBoundPixelShader(), Batched);
}
