// The shaders of the NDI output: a full-screen vertex shader over the media quad, and pixel
// shaders that scale their input texture to an output size. The BGRA-to-UYVY one packs two
// output pixels into each texel of a half-width 8-bit BGRA target as U, Y0, V, Y1 (BT.709,
// limited range), so the target's bytes are UYVY video of the output size.
#pragma once

#include "GlobalShader.h"
#include "RHICommandList.h"
#include "ShaderParameters.h"

class VANTORNDIIOSHADERS_API FVantorNDIIOShaderVS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FVantorNDIIOShaderVS)

public:
	explicit FVantorNDIIOShaderVS(const CompiledShaderInitializerType& Initializer) : FGlobalShader(Initializer) {}
};

class VANTORNDIIOSHADERS_API FVantorNDIIOShaderPS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FVantorNDIIOShaderPS)

public:
	struct Params
	{
		Params(const TRefCountPtr<FRHITexture>& InInputTarget, FIntPoint InOutputSize, bool bInPerformsRGBToLinear)
			: InputTarget(InInputTarget), OutputSize(InOutputSize), bPerformsRGBToLinear(bInPerformsRGBToLinear)
		{
		}

		TRefCountPtr<FRHITexture> InputTarget;
		FIntPoint OutputSize;
		bool bPerformsRGBToLinear;
	};

	explicit FVantorNDIIOShaderPS(const CompiledShaderInitializerType& Initializer);

	void SetParameters(FRHICommandList& CommandList, const Params& InParams);

protected:
	LAYOUT_FIELD(FShaderResourceParameter, InputTexture);
	LAYOUT_FIELD(FShaderResourceParameter, InputSampler);
	LAYOUT_FIELD(FShaderParameter, OutputSize);
	LAYOUT_FIELD(FShaderParameter, PerformsRGBToLinear);
};

class VANTORNDIIOSHADERS_API FVantorNDIIOShaderBGRAtoUYVYPS : public FVantorNDIIOShaderPS
{
	DECLARE_GLOBAL_SHADER(FVantorNDIIOShaderBGRAtoUYVYPS)

public:
	explicit FVantorNDIIOShaderBGRAtoUYVYPS(const CompiledShaderInitializerType& Initializer) : FVantorNDIIOShaderPS(Initializer) {}
};
