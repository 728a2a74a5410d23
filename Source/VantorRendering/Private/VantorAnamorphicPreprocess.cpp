#include "VantorMaterialExpression.h"

UVantorAnamorphicPreprocess::UVantorAnamorphicPreprocess(const FObjectInitializer& ObjectInitializer) : UVantorMaterialExpression(ObjectInitializer)
{
	Description = TEXT("VantorAnamorphicPreprocess");
	// Rescales v about the centre line by the squeeze ratio: (v - 0.5) / S + 0.5.
	Code = TEXT(
		"float2 outUV = inUV / float2(1.0, SqueezeRatio);\n"
		"outUV.y += (0.5 * SqueezeRatio - 0.5) / SqueezeRatio;\n"
		"return outUV;");
	OutputType = CMOT_Float2;

	Inputs.Empty();
	Inputs.AddDefaulted(2);
	Inputs[0].InputName = TEXT("inUV");
	Inputs[1].InputName = TEXT("SqueezeRatio");
}
