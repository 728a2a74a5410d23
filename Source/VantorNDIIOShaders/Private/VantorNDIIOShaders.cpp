/*
 * Ties the NDI shader classes to their entry points in one .usf file and feeds the pixel shaders
 * their inputs. The module maps the source folder at startup, the constructor looks up each
 * parameter by its HLSL name, and SetParameters fills those slots before a draw.
 */
#include "VantorNDIIOShaders.h"

#include "Interfaces/IPluginManager.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "RHIStaticStates.h"
#include "ShaderCore.h"
#include "ShaderParameterUtils.h"

DEFINE_LOG_CATEGORY_STATIC(LogVantorNDIIOShaders, Log, All);

// Loading the library registers the shader types; starting the module maps the plug-in's shader
// folder so that the shader compiler finds their source.
class FVantorNDIIOShadersModule : public IModuleInterface
{
public:
	void StartupModule() override
	{
		const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("Vantor"));
		if (!Plugin)
		{
			UE_LOG(LogVantorNDIIOShaders, Error, TEXT("The plug-in \"Vantor\" is not known to the plug-in manager; its shaders cannot be found."));
			return;
		}
		// With this mapping, /Plugin/Vantor/Private/X.usf is read from Shaders/Private/X.usf under
		// the plug-in's base folder.
		AddShaderSourceDirectoryMapping(TEXT("/Plugin/Vantor"), FPaths::Combine(Plugin->GetBaseDir(), TEXT("Shaders")));
	}
};

IMPLEMENT_MODULE(FVantorNDIIOShadersModule, VantorNDIIOShaders)

IMPLEMENT_GLOBAL_SHADER(FVantorNDIIOShaderVS, "/Plugin/Vantor/Private/VantorNDIIOShaders.usf", "NDIIOMainVS", SF_Vertex);
IMPLEMENT_GLOBAL_SHADER(FVantorNDIIOShaderPS, "/Plugin/Vantor/Private/VantorNDIIOShaders.usf", "NDIIOScaledBGRAPS", SF_Pixel);
// Its class derives from the scaling shader's, so both share the same bindings and SetParameters.
IMPLEMENT_GLOBAL_SHADER(FVantorNDIIOShaderBGRAtoUYVYPS, "/Plugin/Vantor/Private/VantorNDIIOShaders.usf", "NDIIOBGRAtoUYVYPS", SF_Pixel);

FVantorNDIIOShaderPS::FVantorNDIIOShaderPS(const CompiledShaderInitializerType& Initializer) : FGlobalShader(Initializer)
{
	InputTexture.Bind(Initializer.ParameterMap, TEXT("InputTexture"));
	InputSampler.Bind(Initializer.ParameterMap, TEXT("InputSampler"));
	OutputSize.Bind(Initializer.ParameterMap, TEXT("OutputSize"));
	PerformsRGBToLinear.Bind(Initializer.ParameterMap, TEXT("PerformsRGBToLinear"));
}

// Writes to the pixel shader bound at that moment, so the pipeline state with this shader must be
// set first.
void FVantorNDIIOShaderPS::SetParameters(FRHICommandList& CommandList, const Params& InParams)
{
	FRHIBatchedShaderParameters& Batched = CommandList.GetScratchShaderParameters();
	SetTextureParameter(Batched, InputTexture, InputSampler, TStaticSamplerState<SF_Bilinear>::GetRHI(), InParams.InputTarget);
	SetShaderValue(Batched, OutputSize, InParams.OutputSize);
	// Passed as a 32-bit integer, which is how the pixel work reads it back.
	SetShaderValue(Batched, PerformsRGBToLinear, InParams.bPerformsRGBToLinear ? 1u : 0u);
	CommandList.SetBatchedShaderParameters(CommandList.GetBoundPixelShader(), Batched);
}
